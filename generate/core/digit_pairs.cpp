#include "generate/core/digit_pairs.h"

#include <algorithm>

namespace {

// The state after some lowest columns: the carry into the next column, whether any column
// carried, and for each bound whether the part written so far keeps within it.
enum StateBit {
    CarryIn = 1 << 0,
    Carried = 1 << 1,
    XAboveLow = 1 << 2, // lower digits of x >= those of xLow
    XBelowHigh = 1 << 3,
    YAboveLow = 1 << 4,
    YBelowHigh = 1 << 5,
    RAboveLow = 1 << 6,
    RBelowHigh = 1 << 7,
    XNonZero = 1 << 8,
    YNonZero = 1 << 9,
};
constexpr int StateCount = 1 << 10;
constexpr int Start = XAboveLow | XBelowHigh | YAboveLow | YBelowHigh | RAboveLow | RBelowHigh;
constexpr int Columns = DigitColumns;

// Comparing digit by digit from the right: a higher column decides unless its digits agree.
int keep(int state, int bit, int digit, int bound, bool above) {
    const bool holds =
        digit == bound ? (state & bit) != 0 : (above ? digit > bound : digit < bound);
    return holds ? state | bit : state & ~bit;
}

} // namespace

DigitPairs::DigitPairs(const DigitPairBounds& bounds) : m_bounds(bounds) {
    const qint64 values[6] = {bounds.xLow,  bounds.xHigh,     bounds.yLow,
                              bounds.yHigh, bounds.resultLow, bounds.resultHigh};
    qint64 largest = 0;
    for (int b = 0; b < 6; ++b) {
        qint64 v = values[b];
        largest = std::max(largest, v);
        for (int c = 0; c < Columns; ++c, v /= 10)
            m_digits[b][c] = int(v % 10);
    }
    for (qint64 v = largest; v > 0; v /= 10)
        ++m_columns;
    m_columns += 1;
    // Above the digits of its high bound a number holds only zeros: those columns try no other
    // digit (a one-digit y beside a ten-digit x). The pairs and their order stay the same.
    const auto zerosAbove = [](qint64 high, ColumnDigits& digits) {
        int column = 0;
        for (qint64 v = high; v > 0; v /= 10)
            ++column;
        for (; column < Columns; ++column)
            digits[size_t(column)] &= 1;
    };
    zerosAbove(bounds.xHigh, m_bounds.xDigits);
    zerosAbove(bounds.yHigh, m_bounds.yDigits);
    m_countedAt.assign(size_t(Columns + 1) * StateCount, -1);
    // A bound that the others already imply, or a lower bound of 0, splits no state.
    const auto& b = bounds;
    const bool minus = b.subtract;
    m_checked = XBelowHigh;
    if (b.xLow > 0 && !(minus && b.yLow + b.resultLow >= b.xLow)) m_checked |= XAboveLow;
    if (b.yLow > 0) m_checked |= YAboveLow;
    if (!(minus && b.xHigh - b.resultLow <= b.yHigh)) m_checked |= YBelowHigh;
    if (b.resultLow > 0) m_checked |= RAboveLow;
    if (b.resultHigh < (minus ? b.xHigh - b.yLow : b.xHigh + b.yHigh)) m_checked |= RBelowHigh;
    const bool empty = bounds.xLow > bounds.xHigh || bounds.yLow > bounds.yHigh ||
                       bounds.resultLow > bounds.resultHigh;
    m_count = empty ? 0 : completions(0, Start);
}

// The bits that follow from the top digit alone, worked out once for its ten partners.
int DigitPairs::xBits(int column, int state, int dx) const {
    if (m_checked & XAboveLow) state = keep(state, XAboveLow, dx, m_digits[0][column], true);
    state = keep(state, XBelowHigh, dx, m_digits[1][column], false);
    return dx != 0 && m_bounds.nonZeroX ? state | XNonZero : state;
}

std::optional<int> DigitPairs::next(int column, int state, int dx, int dy) const {
    if (!(m_bounds.yDigits[size_t(column)] >> dy & 1)) return std::nullopt;
    const int carry = state & CarryIn ? 1 : 0;
    int digit = 0;
    bool out = false;
    if (m_bounds.subtract) {
        digit = dx - dy - carry;
        out = digit < 0;
        if (out) digit += 10;
    } else {
        digit = dx + dy + carry;
        out = digit >= 10;
        if (out) digit -= 10;
    }
    if (out && m_bounds.rule == ColumnRule::Never) return std::nullopt;
    int s = (state & ~CarryIn) | (out ? CarryIn | Carried : 0);
    const auto& d = m_digits;
    if (m_checked & YAboveLow) s = keep(s, YAboveLow, dy, d[2][column], true);
    if (m_checked & YBelowHigh) s = keep(s, YBelowHigh, dy, d[3][column], false);
    if (m_checked & RAboveLow) s = keep(s, RAboveLow, digit, d[4][column], true);
    if (m_checked & RBelowHigh) s = keep(s, RBelowHigh, digit, d[5][column], false);
    if (dy != 0 && m_bounds.nonZeroY) s |= YNonZero;
    return s;
}

quint64 DigitPairs::completions(int column, int state) {
    if (column == m_columns) {
        const bool ok = (state & Start) == Start && !(state & CarryIn) &&
                        (m_bounds.rule != ColumnRule::Always || (state & Carried)) &&
                        (!m_bounds.nonZeroX || (state & XNonZero)) &&
                        (!m_bounds.nonZeroY || (state & YNonZero));
        return ok ? 1 : 0;
    }
    const size_t slot = size_t(column) * StateCount + size_t(state);
    if (m_countedAt[slot] >= 0) return m_counted[size_t(m_countedAt[slot])].byTopDigit[9];
    Counted counted{};
    quint64 total = 0;
    const DigitMask xDigits = m_bounds.xDigits[size_t(column)];
    for (int dx = 0; dx < 10; ++dx) {
        if (xDigits >> dx & 1) {
            const int withX = xBits(column, state, dx);
            for (int dy = 0; dy < 10; ++dy)
                if (const auto s = next(column, withX, dx, dy))
                    total += completions(column + 1, *s);
        }
        counted.byTopDigit[dx] = total;
    }
    m_countedAt[slot] = int(m_counted.size());
    m_counted.push_back(counted);
    return total;
}

std::pair<qint64, qint64> DigitPairs::pairAt(quint64 index) {
    qint64 x = 0, y = 0, place = 1;
    int state = Start;
    for (int column = 0; column < m_columns; ++column, place *= 10) {
        const quint64* byTop =
            m_counted[size_t(m_countedAt[size_t(column) * StateCount + size_t(state)])].byTopDigit;
        const int dx = int(std::upper_bound(byTop, byTop + 10, index) - byTop);
        if (dx > 0) index -= byTop[dx - 1];
        const int withX = xBits(column, state, dx);
        for (int dy = 0; dy < 10; ++dy) {
            const auto s = next(column, withX, dx, dy);
            if (!s) continue;
            const quint64 ways = completions(column + 1, *s);
            if (index < ways) {
                x += dx * place;
                y += dy * place;
                state = *s;
                break;
            }
            index -= ways;
        }
    }
    return {x, y};
}
