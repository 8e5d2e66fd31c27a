#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How the program turns the texts of labels and edit boxes into numbers, and back.
//
// A text reads as a decimal number when, in its compatibility form (NFKC) and without the blanks
// around it, it is an optional sign followed by digits with an optional fraction. So full-width
// digits, signs and the full-width full stop read like their ASCII forms, as do the ideographic
// space and the small and mathematical minus signs: a pupil typing through a Chinese input method
// often gets them. Anything else reads as 0.

// The number reading: the text's value as a double; 0 for anything that is not a finite number.
double readNumber(const QString& text);

// The integer reading: the number reading truncated toward zero, computed exactly from the
// digits (so integers beyond 2^53 are not rounded). A value beyond the 64-bit range reads as 0.
qint64 readInteger(const QString& text);

// An answer as the pupil typed it: the whole number the text holds ("+14", "0014", "１４" and
// "14.0" hold 14). Nothing when the text is empty, blank, not a number, has a fraction ("14.9")
// or lies beyond 64 bits, so such an answer never passes for a right one.
std::optional<qint64> readWholeNumber(const QString& text);

// True when the text is a number or holds nothing but blanks: what a range box must hold for
// questions to be set from it. "abc", "nan" and "1,000" are neither.
bool isNumberOrBlank(const QString& text);

// Truncation toward zero (7.9 -> 7, -2.5 -> -2). Not finite, or beyond 64 bits, gives 0.
qint64 Trunc(double value);

// An integer as its decimal digits, with a leading "-" when negative.
QString numberToText(qint64 value);
