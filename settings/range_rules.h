#pragma once

// What the range boxes must hold before questions can be set from them. Both tests take the
// values as the number reading gives them.

// Bad: the largest value is not above the smallest by more than 1e-7.
bool isBadRange(double max, double min);

// Narrow: the two values are less than 4 apart, so repeated questions become likely. Decided on
// the spread itself, so a very wide range is never taken for a narrow one.
bool isNarrowRange(double max, double min);
