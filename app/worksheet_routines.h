#pragma once

#include <QString>

class MainContext;

// Routines that several handlers share. They reach the controls by name, not through the slot
// tables, so they work before the first worksheet exists.

void HideWrongFrames(MainContext& window);
void ClearAnswerBoxes(MainContext& window);

// Gives each answer box its question as accessible name, "第q题：a op b 等于", read from the
// labels; ClearQuestionNames takes the names away while no question is to be shown.
void NameAnswerBoxes(MainContext& window);
void ClearQuestionNames(MainContext& window);

// A modal information box with the message, then the range frames start blinking and the
// focus goes to the largest-value box.
void ShowRangeWarning(MainContext& window, const QString& message);

// The system's own texts of a range warning.
namespace RangeWarning {
inline const QString Title = QStringLiteral("温馨提示您：");
inline const QString BadRange = QStringLiteral("您的输入有误，请检查！！");
inline const QString NarrowRange =
    QStringLiteral("您输入的最大值和最小值相差太小，重复的可能性大大增加，请重新输入。");
} // namespace RangeWarning
