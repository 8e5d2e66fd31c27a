#pragma once

#include "generate/core/form_options.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The sets behind 一位数, 整十数 … and the groups of the multiplication table, as the pools and
// the words on a page take them. Every shape is at most 990 numbers.

// A shape for the column-by-column counting of sums and differences: a range and the digits
// allowed in the units and tens columns (bit d for digit d). Any is every number at least 0.
struct ShapeDigits {
    qint64 low = 0;
    qint64 high = 0;
    quint16 units = AllDigits;
    quint16 tens = AllDigits;
};
ShapeDigits shapeDigits(NumberShape shape);

// True when n has the shape; every n has Any.
bool hasShape(NumberShape shape, qint64 n);

// The numbers of the shape within [low, high], smallest first; for a shape other than Any.
std::vector<qint64> shapeNumbers(NumberShape shape, qint64 low, qint64 high);

// "两位数", "不限".
QString shapeText(NumberShape shape);

// True when a × b, or a division by b with quotient a, belongs to the group of the table.
bool inTables(TimesTables tables, qint64 a, qint64 b);

// The numbers one place of a question may take: a range, or a shape's numbers listed within a
// range. A range counts from its low end, so a pool over ranges draws as it always has.
class NumberSet {
public:
    NumberSet(NumberShape shape, qint64 low, qint64 high);

    quint64 size() const { return m_listed ? m_numbers.size() : quint64(m_count); }
    qint64 at(quint64 index) const {
        return m_listed ? m_numbers[size_t(index)] : m_low + qint64(index);
    }
    bool contains(qint64 n) const;
    bool listed() const { return m_listed; }
    const std::vector<qint64>& numbers() const { return m_numbers; }
    qint64 low() const { return m_low; }
    qint64 high() const { return m_high; }

private:
    bool m_listed = false;
    NumberShape m_shape;
    qint64 m_low, m_high, m_count = 0;
    std::vector<qint64> m_numbers;
};
