/*
 * Writes a sheet's expressions into the expression area and marks what the pupil typed there.
 * Marking reads each slot's label back rather than the sheet, so the key follows what is on
 * screen. A label that reads as an exact expression, decimal or fraction, goes to markExact. Any
 * other label is worked out as a whole number with an optional remainder. Both paths rebuild
 * state.answerKey and state.wrongCount, append one AnsweredQuestion per slot, and show the frame
 * of each wrong slot.
 */
#include "app/expression_screen.h"

#include "app/main_context.h"
#include "base/core/readings.h"
#include "generate/core/presentation.h"
#include "mark/core/answer_rule.h"

#include <QWidget>

void writeExpressions(MainContext& window, const Sheet& sheet) {
    const WorksheetState& state = window.state;
    // The slots and their remainder boxes are set up from the sheet before any label text is
    // written.
    window.calls.prepareExpressionSlots(remainderSlots(sheet));
    for (int q = 1; q <= SlotCount; ++q)
        window.registry.setSlotText(slotAt(state.expressionLabels, q),
                                    expressionText(sheet.questions[size_t(q - 1)]));
}

namespace {

// A slot of decimals or fractions, marked by its exact value; an equal answer not written as the
// book asks is wrong, and the record keeps why.
bool markExact(MainContext& window, int q, const Question& question,
               QList<AnsweredQuestion>& marked) {
    const WorksheetState& state = window.state;
    // An expression the core cannot value falls back to a default Rational.
    const Rational expected = exactValueOf(question).value_or(Rational());
    const QString given = window.registry.slotText(slotAt(state.expressionBoxes, q));
    const ExactVerdict verdict = judgeExactAnswer(given, expected, *question.kind);
    marked.append({q, window.registry.slotText(slotAt(state.expressionLabels, q)), given,
                   exactNumberText(expected, question.kind), verdict.right});
    // Frames are only ever shown here, never hidden, so a frame from an earlier check stays.
    if (!verdict.right) window.registry.setShown(slotAt(state.expressionFrames, q), true);
    return verdict.right;
}

} // namespace

QList<AnsweredQuestion> markExpressions(MainContext& window, OperationMode) {
    WorksheetState& state = window.state;
    QList<AnsweredQuestion> marked;
    // Key and count start empty on each check, so every slot is counted once per check.
    state.answerKey = {};
    state.wrongCount = 0;
    for (int q = 1; q <= SlotCount; ++q) {
        const QString question = window.registry.slotText(slotAt(state.expressionLabels, q));
        if (const auto exact = readExactExpression(question)) {
            const bool right = markExact(window, q, *exact, marked);
            state.answerKey.append(0); // the key of whole numbers has no place for it
            if (!right) ++state.wrongCount;
            continue;
        }
        // A label that cannot be worked out falls back to a default Answer.
        const Answer expected = expectedAnswer(question).value_or(Answer{});
        state.answerKey.append(expected.value);
        const QWidget* remainderBox = window.registry.widget(slotAt(state.remainderBoxes, q));
        // A remainder counts only when its box exists and is not hidden; otherwise the slot is
        // judged by its value alone.
        const bool withRemainder = remainderBox && !remainderBox->isHidden();
        const QString given = window.registry.slotText(slotAt(state.expressionBoxes, q));
        const QString givenRemainder = window.registry.slotText(slotAt(state.remainderBoxes, q));
        const bool right = isRightAnswer(given, expected.value) &&
                           (!withRemainder || isRightAnswer(givenRemainder, expected.remainder));
        // With a remainder, a given 3 and 2 are recorded as "3……2"; without one, just "3".
        const auto withDots = [withRemainder](const QString& value, const QString& remainder) {
            return withRemainder ? value + QStringLiteral("……") + remainder : value;
        };
        marked.append({q, question, withDots(given, givenRemainder),
                       withDots(numberToText(expected.value), numberToText(expected.remainder)),
                       right});
        if (!right) {
            window.registry.setShown(slotAt(state.expressionFrames, q), true);
            ++state.wrongCount;
        }
    }
    return marked;
}
