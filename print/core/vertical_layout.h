#pragma once

#include "generate/core/question.h"

#include <QList>
#include <QString>

// A two-number question set out as 竖式, the way it is written on paper: digits in columns by
// place value, the operator left of the lower number, a rule and the answer; long division with
// its bracket, quotient and steps. Columns are counted leftward from the last column, 0 (the
// units, or a decimal's last place); rows top down. The painter places columns and rows; this says
// what stands where.

// A decimal's point takes no column: it stands between two, low, as written by hand.
struct VerticalNumber {
    QString digits;      // and a decimal's point: "1.25"
    int right = 0;       // the column of its last digit
    bool worked = false; // written by the pupil: empty on a worksheet, shown on a key
    int left() const { return right + int(digits.size()) - 1 - int(digits.contains(u'.')); }
};

// A rule under a row, across the columns from left down to right.
struct VerticalRule {
    int below = 0;
    int left = 0;
    int right = 0;
};

struct VerticalLayout {
    bool longDivision = false;
    QString sign;    // left of rows[1]: "+", "-" or "×"; none in long division
    QString divisor; // long division: left of the bracket, on the dividend's row
    // Addition and subtraction: rows[0] and rows[1], the numbers, and rows[2], the answer.
    // Multiplication: the two factors, the larger on top, then with a multiplier of several
    // digits its partial products, and the product. Long division: rows[0] the quotient, each
    // digit over the dividend digit it belongs to, rows[1] the dividend, then for each step the
    // product, a rule and what is left with the next digit brought down; the last is the remainder.
    QList<VerticalNumber> rows;
    QList<VerticalRule> rules;
    QList<int> carries;  // addition: columns a small "1" is carried into, over the top number
    QList<int> borrows;  // subtraction: columns borrowed from, a dot over the top number
    QString remainder;   // long division: "……2" after the quotient, when there is one
    int columns() const; // the columns the digits take, the widest row's
};

// The question set out; only for a question that has a vertical form.
VerticalLayout verticalLayout(const Question& question);
