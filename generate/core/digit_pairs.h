#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// All pairs (x, y) of whole numbers within bounds whose sum (or difference) lies within bounds
// and whose written sum carries (or difference borrows) in some column, in no column, or either,
// counted column by column so that the i-th pair can be found at once: an even draw from a set
// that no plain retry could hit in time (no carry among ten-digit numbers).
//
// A column carries when its two digits and the carry from the column to its right reach 10
// (15 + 15 carries); it borrows when its top digit, less the borrow to its right, is below
// the digit under it.
enum class ColumnRule : quint8 {
    Any,
    Always, // at least one column carries (borrows)
    Never,  // no column carries (borrows)
};

// The columns a bound below 2^31 can need: ten digits and one for the carry out of the top.
inline constexpr int DigitColumns = 12;
// The digits a column may hold, bit d for digit d.
using DigitMask = quint16;
inline constexpr DigitMask AllDigits = 0x3FF;
using ColumnDigits = std::array<DigitMask, DigitColumns>; // lowest column first
constexpr ColumnDigits everyDigit() {
    ColumnDigits all{};
    for (DigitMask& column : all)
        column = AllDigits;
    return all;
}

struct DigitPairBounds {
    bool subtract = false; // x - y, else x + y
    qint64 xLow = 0, xHigh = 0;
    qint64 yLow = 0, yHigh = 0;
    qint64 resultLow = 0, resultHigh = 0;
    ColumnRule rule = ColumnRule::Any;
    bool nonZeroX = false, nonZeroY = false;
    // The digits x and y may have in each column (整十数: a units digit of 0). A column above
    // the bounds' digits holds 0 whatever its mask.
    ColumnDigits xDigits = everyDigit(), yDigits = everyDigit();
};

class DigitPairs {
public:
    // Every bound at least 0 and below 2^31.
    explicit DigitPairs(const DigitPairBounds& bounds);

    quint64 count() const { return m_count; }
    // The pair of rank index, 0 <= index < count(), in a fixed order.
    std::pair<qint64, qint64> pairAt(quint64 index);

private:
    quint64 completions(int column, int state);
    int xBits(int column, int state, int dx) const;
    std::optional<int> next(int column, int xState, int dx, int dy) const;

    DigitPairBounds m_bounds;
    int m_columns = 0;
    int m_digits[6][DigitColumns] = {}; // the digits of the six bounds, lowest first
    // Each counted column and state: its completions, also running over the top digit, so
    // that the pair of a rank is found by a binary search and ten steps. Kept small, as a
    // sheet builds these tables afresh.
    struct Counted {
        quint64 byTopDigit[10];
    };
    std::vector<int> m_countedAt; // index into m_counted by column and state; -1 not yet
    std::vector<Counted> m_counted;
    int m_checked = 0; // the bound bits worth tracking; the others always hold
    quint64 m_count = 0;
};
