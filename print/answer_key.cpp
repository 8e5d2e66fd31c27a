/*
 * Builds the answer-key lines from the label texts, pairing operands two by two with their
 * operator and working each answer out by the checking rule.
 */
#include "print/answer_key.h"

#include "app/readings.h"
#include "mark/answer_rule.h"

QStringList answerKeyLines(OperationMode mode, const QStringList& operands,
                           const QStringList& operators) {
    QStringList lines;
    // The loop stops at whichever list runs out first: 50 operators with only 99 operands give 49
    // lines and never read past the end.
    for (int q = 1; q <= operators.size() && 2 * q <= operands.size(); ++q) {
        const QString& left = operands[2 * q - 2];
        const QString& right = operands[2 * q - 1];
        const QString& sign = operators[q - 1];
        const qint64 answer = expectedAnswer(mode, sign, readInteger(left), readInteger(right));
        // After %1 takes the slot number, the four-argument arg fills %2 to %5 in order.
        lines << QStringLiteral("%1：%2 %3 %4 = %5")
                     .arg(q)
                     .arg(left, sign, right, numberToText(answer));
    }
    return lines;
}

QString answerKeyTitle(const QString& tabCaption) {
    return tabCaption + QStringLiteral(" 答案");
}
