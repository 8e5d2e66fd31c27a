#pragma once

#include "app/core/range_rules.h" // the texts of a range warning
#include "generate/core/recipe.h"

#include <QString>

class MainContext;

// Routines that several handlers share. They reach the controls by name, not through the slot
// tables, so they work before the first worksheet exists.

void HideWrongFrames(MainContext& window);
void ClearAnswerBoxes(MainContext& window);

// Gives each answer box its question as accessible name, "第q题：a op b 等于", read from the
// labels; ClearQuestionNames takes the names away while no question is to be shown. The names
// are written only while an accessibility client is active; the window calls NameAnswerBoxes
// again when one becomes active.
void NameAnswerBoxes(MainContext& window);
void ClearQuestionNames(MainContext& window);

// A modal information box with the message, then the range frames start blinking and the
// focus goes to the largest-value box.
void ShowRangeWarning(MainContext& window, const QString& message);

// True when the recipe's questions need the expression area 分组框_综合 rather than the grid of
// "a op b = □": three numbers, a left-out number or a remainder.
bool needsExpressionArea(const Recipe& recipe);

// The recipe the tab's options make with the range boxes as typed.
Recipe tabRecipe(const MainContext& window, OperationMode mode);

// Shows the expression area or the grid, and hides the other one.
void ShowQuestionArea(MainContext& window, bool expressions);
bool expressionAreaShown(const MainContext& window);
