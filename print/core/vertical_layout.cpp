#include "print/core/vertical_layout.h"

#include "base/core/readings.h"

#include <algorithm>

namespace {

// The digit in a column, 0 beyond the number's digits.
int digitAt(qint64 value, int column) {
    for (int i = 0; i < column; ++i)
        value /= 10;
    return int(value % 10);
}

int digitCount(qint64 value) {
    return int(numberToText(value).size());
}

VerticalNumber number(qint64 value, int right = 0, bool worked = false) {
    return {numberToText(value), right, worked};
}

void addition(VerticalLayout& layout, qint64 a, qint64 b) {
    const qint64 sum = a + b;
    layout.rows = {number(a), number(b), number(sum, 0, true)};
    int carry = 0;
    for (int column = 0; column < digitCount(sum); ++column) {
        carry = (digitAt(a, column) + digitAt(b, column) + carry) / 10;
        if (carry) layout.carries << column + 1;
    }
}

void subtraction(VerticalLayout& layout, qint64 a, qint64 b) {
    layout.rows = {number(a), number(b), number(a - b, 0, true)};
    int borrow = 0;
    for (int column = 0; column < digitCount(a); ++column) {
        borrow = digitAt(a, column) - borrow < digitAt(b, column) ? 1 : 0;
        if (borrow) layout.borrows << column + 1;
    }
}

void multiplication(VerticalLayout& layout, qint64 a, qint64 b) {
    // The factor with more digits on top, as it is written out.
    if (digitCount(a) < digitCount(b)) std::swap(a, b);
    layout.rows = {number(a), number(b)};
    // A partial product for each digit of the multiplier but a 0, each under its digit.
    QList<VerticalNumber> partials;
    for (int column = 0; column < digitCount(b); ++column)
        if (const int digit = digitAt(b, column); digit != 0)
            partials << number(a * digit, column, true);
    if (partials.size() > 1) {
        layout.rows << partials;
        layout.rules << VerticalRule{int(layout.rows.size()) - 1, 0, 0};
    }
    layout.rows << number(a * b, 0, true);
}

// A decimal as written and as the whole number its digits make: "1.25" is 125 with 2 places.
struct Decimal {
    QString text;
    qint64 digits = 0;
    int places = 0;
};

Decimal decimalAt(const Question& question, int i) {
    const QString text = exactNumberText(numberAt(question, i), question.kind);
    const qsizetype point = text.indexOf(u'.');
    return {text, QString(text).remove(u'.').toLongLong(),
            point < 0 ? 0 : int(text.size() - point - 1)};
}

qint64 tenTo(int power) {
    qint64 value = 1;
    for (int i = 0; i < power; ++i)
        value *= 10;
    return value;
}

// digits with the point set before the last places of them: 36 with 2 places is "0.36".
QString decimalText(qint64 digits, int places) {
    QString text = numberToText(digits).rightJustified(places + 1, u'0');
    if (places > 0) text.insert(text.size() - places, u'.');
    return text;
}

// Decimal addition and subtraction: the points in one column, each number's last digit in the
// column of its last place; carries and borrows as for the whole numbers of those columns. The
// result keeps every place of the columns ("4.00"), as a column sum writes it.
void decimalSum(VerticalLayout& layout, const Question& question) {
    const Decimal a = decimalAt(question, 0);
    const Decimal b = decimalAt(question, 1);
    const int places = std::max(a.places, b.places);
    const qint64 top = a.digits * tenTo(places - a.places);
    const qint64 bottom = b.digits * tenTo(places - b.places);
    const bool minus = question.operators[0] == Operator::Minus;
    if (minus)
        subtraction(layout, top, bottom);
    else
        addition(layout, top, bottom);
    layout.rows[0] = {a.text, places - a.places};
    layout.rows[1] = {b.text, places - b.places};
    layout.rows[2].digits = decimalText(minus ? top - bottom : top + bottom, places);
}

// Decimal multiplication: the factors' last digits in one column, multiplied as whole numbers,
// and the product's places counted from the factors' ("0.36" for 1.2 × 0.3).
void decimalProduct(VerticalLayout& layout, const Question& question) {
    Decimal a = decimalAt(question, 0);
    Decimal b = decimalAt(question, 1);
    if (digitCount(a.digits) < digitCount(b.digits)) std::swap(a, b);
    multiplication(layout, a.digits, b.digits);
    layout.rows[0].digits = a.text;
    layout.rows[1].digits = b.text;
    layout.rows.last().digits = decimalText(a.digits * b.digits, a.places + b.places);
}

void longDivision(VerticalLayout& layout, qint64 dividend, qint64 divisor) {
    layout.longDivision = true;
    layout.divisor = numberToText(divisor);
    const QString digits = numberToText(dividend);
    const int last = int(digits.size()) - 1;
    QString quotient;
    layout.rows = {VerticalNumber{}, number(dividend)};
    qint64 part = 0; // what is being divided, standing in row working
    int working = 1; // the dividend's row until the first step is done
    for (int i = 0; i <= last; ++i) {
        const int column = last - i;
        part = part * 10 + digits[i].digitValue();
        if (working > 1) layout.rows[working] = number(part, column, true);
        if (quotient.isEmpty() && part < divisor && i < last) continue;
        const qint64 digit = part / divisor;
        quotient += QChar(u'0' + int(digit));
        if (digit == 0) continue; // nothing taken away: the next digit comes down beside it
        const VerticalNumber product = number(digit * divisor, column, true);
        layout.rows << product;
        const int width = std::max(product.left(), layout.rows[working].left());
        layout.rules << VerticalRule{int(layout.rows.size()) - 1, width, column};
        part -= digit * divisor;
        layout.rows << number(part, column, true);
        working = int(layout.rows.size()) - 1;
    }
    layout.rows[0] = VerticalNumber{quotient, 0, true};
    if (const qint64 left = dividend % divisor; left != 0)
        layout.remainder = QStringLiteral("……") + numberToText(left);
}

} // namespace

int VerticalLayout::columns() const {
    int widest = 0;
    for (const VerticalNumber& row : rows)
        widest = std::max(widest, row.left() + 1);
    for (const int column : carries)
        widest = std::max(widest, column + 1);
    return widest;
}

VerticalLayout verticalLayout(const Question& question) {
    VerticalLayout layout;
    const qint64 a = question.numbers[0];
    const qint64 b = question.numbers[1];
    const Operator op = question.operators[0];
    if (op != Operator::Divide) layout.sign = operatorText(op);
    if (question.kind) { // decimals: no division has a 竖式
        if (op == Operator::Times)
            decimalProduct(layout, question);
        else
            decimalSum(layout, question);
    } else {
        switch (op) {
        case Operator::Plus:
            addition(layout, a, b);
            break;
        case Operator::Minus:
            subtraction(layout, a, b);
            break;
        case Operator::Times:
            multiplication(layout, a, b);
            break;
        case Operator::Divide:
            longDivision(layout, a, b);
            return layout;
        }
    }
    // The rule under the lower number spans the sign's column too.
    layout.rules.prepend(VerticalRule{1, layout.columns(), 0});
    for (VerticalRule& rule : layout.rules)
        rule.left = std::max(rule.left, layout.columns());
    return layout;
}
