#include "app/grid_screen.h"

#include "app/main_context.h"
#include "base/core/readings.h"
#include "generate/core/sheet.h"
#include "mark/core/answer_rule.h"

#include <QWidget>

void writeGrid(MainContext& window, const Sheet& sheet) {
    const WorksheetState& state = window.state;
    for (int q = 1; q <= SlotCount; ++q) {
        const Question& question = sheet.questions[size_t(q - 1)];
        window.registry.setSlotText(slotAt(state.operatorLabels, q),
                                    operatorText(question.operators[0]));
    }
    for (int q = 1; q <= SlotCount; ++q) {
        const Question& question = sheet.questions[size_t(q - 1)];
        window.registry.setSlotText(slotAt(state.operandLabels, 2 * q - 1),
                                    numberToText(question.numbers[0]));
        window.registry.setSlotText(slotAt(state.operandLabels, 2 * q),
                                    numberToText(question.numbers[1]));
    }
}

namespace {

// What a mode does to the frame of a wrong slot once it is shown, besides showing it.
using FrameAction = void (*)(MainContext& window, int slot, const QString& operatorText);

// One pass over the 50 slots: the slot tables say where each slot's controls are, so a check
// before the first worksheet reads empty texts and shows nothing. Each slot is marked by the sign
// it shows; the mode only stands in for a label that shows none.
QList<AnsweredQuestion> markSlots(MainContext& window, OperationMode mode,
                                  FrameAction frameAction = nullptr) {
    WorksheetState& state = window.state;
    QList<AnsweredQuestion> marked;
    state.answerKey = {};
    state.wrongCount = 0;
    for (int q = 1; q <= SlotCount; ++q) {
        const QString operatorText = window.registry.slotText(slotAt(state.operatorLabels, q));
        const QString leftText = window.registry.slotText(slotAt(state.operandLabels, 2 * q - 1));
        const QString rightText = window.registry.slotText(slotAt(state.operandLabels, 2 * q));
        const qint64 expected =
            expectedAnswer(mode, operatorText, readInteger(leftText), readInteger(rightText));
        state.answerKey.append(expected);
        const QString given = window.registry.slotText(slotAt(state.answerBoxes, q));
        const bool right = isRightAnswer(given, expected);
        marked.append({q, QStringLiteral("%1 %2 %3 =").arg(leftText, operatorText, rightText),
                       given, numberToText(expected), right});
        if (!right) {
            window.registry.setShown(slotAt(state.wrongFrames, q), true);
            if (frameAction) frameAction(window, q, operatorText);
            ++state.wrongCount;
        }
    }
    return marked;
}

// A wrong "+" answer takes the focus. The frame is only a red ring and cannot be typed into, so
// it hands the focus on to the answer box it rings: the pupil can retype at once. Each wrong "+"
// slot takes the focus in turn, so the last one in slot order keeps it.
void focusPlusFrame(MainContext& window, int slot, const QString& operatorText) {
    if (operatorOf(operatorText) != Operator::Plus) return;
    QWidget* frame = window.registry.widget(slotAt(window.state.wrongFrames, slot));
    QWidget* box = window.registry.widget(slotAt(window.state.answerBoxes, slot));
    if (!frame || !box) return;
    frame->setFocusProxy(box);
    frame->setFocus(Qt::OtherFocusReason);
}

// A repaint request for the frame just shown; it neither hides nor restacks it.
void repaintFrame(MainContext& window, int slot, const QString&) {
    if (QWidget* frame = window.registry.widget(slotAt(window.state.wrongFrames, slot)))
        frame->update();
}

// The checkers of the two-number modes.
QList<AnsweredQuestion> CheckAddition(MainContext& window) {
    return markSlots(window, OperationMode::Addition);
}
QList<AnsweredQuestion> CheckSubtraction(MainContext& window) {
    return markSlots(window, OperationMode::Subtraction);
}
QList<AnsweredQuestion> CheckMixedAddSub(MainContext& window) {
    return markSlots(window, OperationMode::MixedAddSubtract, focusPlusFrame);
}
QList<AnsweredQuestion> CheckMultiplication(MainContext& window) {
    return markSlots(window, OperationMode::Multiplication, repaintFrame);
}
QList<AnsweredQuestion> CheckDivision(MainContext& window) {
    return markSlots(window, OperationMode::Division);
}
QList<AnsweredQuestion> CheckMixedMulDiv(MainContext& window) {
    return markSlots(window, OperationMode::MixedMultiplyDivide);
}

} // namespace

QList<AnsweredQuestion> markGrid(MainContext& window, OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
        return CheckAddition(window);
    case OperationMode::Subtraction:
        return CheckSubtraction(window);
    case OperationMode::MixedAddSubtract:
        return CheckMixedAddSub(window);
    case OperationMode::Multiplication:
        return CheckMultiplication(window);
    case OperationMode::Division:
        return CheckDivision(window);
    case OperationMode::MixedMultiplyDivide:
        return CheckMixedMulDiv(window);
    case OperationMode::Combined: // on the grid, each slot by the sign it shows
        return markSlots(window, mode);
    }
    return {};
}
