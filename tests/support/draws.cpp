/*
 * Records every call a generator makes on its random source and rebuilds a worksheet from those
 * calls. RecordingRandom forwards each call to a source made by makeSeededRandom and appends it to
 * log and draws, unless a scripted value answers the draw. sheetFromDraws then reads the recorded
 * values back in each mode's drawing order.
 */
#include "draws.h"

RecordingRandom::RecordingRandom(quint64 seed) : m_inner(makeSeededRandom(seed)) {}

void RecordingRandom::reseed() {
    log += u'R';
    m_inner->reseed();
}

// A scripted value answers the draw without calling the seeded source, so that source does not
// advance; it is recorded with the asked bounds and is not checked against them.
qint64 RecordingRandom::randomInRange(qint64 a, qint64 b) {
    log += u'd';
    qint64 value = 0;
    if (script.empty()) {
        value = m_inner->randomInRange(a, b);
    } else {
        value = script.front();
        script.pop_front();
    }
    draws.push_back({a, b, value});
    return value;
}

// The script is kept, so values queued before a clear still answer the draws that follow it.
void RecordingRandom::clear() {
    log.clear();
    draws.clear();
}

QStringList sheetFromDraws(OperationMode mode, const std::vector<Draw>& draws) {
    size_t next = 0;
    // Once the draws run out, each further take gives 0 instead of reading past the end.
    const auto take = [&] { return next < draws.size() ? draws[next++].value : 0; };
    QStringList operators;
    // Each slot takes one draw for its sign. A draw of 3 gives the odd sign and 4 the even one. A
    // draw of -3 gives -3 % 2 == -1, which is not zero, so it also counts as odd.
    const auto signs = [&](const char* odd, const char* even) {
        for (int q = 1; q <= 50; ++q)
            operators << QString::fromUtf8(take() % 2 != 0 ? odd : even);
    };
    const auto same = [&](const char* sign) {
        operators = QStringList(50, QString::fromUtf8(sign));
    };

    qint64 operands[100] = {};
    const auto everyOperand = [&] {
        for (qint64& operand : operands)
            operand = take();
    };
    switch (mode) {
    case OperationMode::Addition:
        same("+");
        everyOperand();
        break;
    case OperationMode::Subtraction:
        same("-");
        everyOperand();
        break;
    case OperationMode::MixedAddSubtract:
        signs("+", "-");
        everyOperand();
        break;
    case OperationMode::Multiplication:
        same("×");
        everyOperand();
        break;
    case OperationMode::Division:
        same("÷");
        // Divisors go to the odd indices, which hold each slot's right operand. The quotients then
        // fill the even indices as products, so a divisor of 4 and a quotient of 3 in slot 1 make
        // "12 ÷ 4".
        for (int q = 1; q <= 50; ++q)
            operands[2 * q - 1] = take();
        for (int q = 1; q <= 50; ++q)
            operands[2 * q - 2] = take() * operands[2 * q - 1];
        break;
    case OperationMode::MixedMultiplyDivide:
        signs("×", "÷");
        everyOperand();
        // Only "÷" slots take an extra draw, and it overwrites the left operand that was already
        // drawn. "×" slots keep their drawn pair.
        for (int q = 1; q <= 50; ++q)
            if (operators[q - 1] == QStringLiteral("÷"))
                operands[2 * q - 2] = take() * operands[2 * q - 1];
        break;
    case OperationMode::Combined: // three numbers are not drawn as grid labels
        return {};
    }
    QStringList texts;
    for (qint64 operand : operands)
        texts << QString::number(operand);
    return texts + operators;
}
