#pragma once

#include "base/core/range_rules.h" // the texts of a range warning
#include "generate/core/sheet.h"

#include <QString>

#include <optional>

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

// The range frames stop blinking and are hidden.
void StopRangeBlink(MainContext& window);

// The range's warnings, as a range box changed: a bad range, then a narrow one, each a modal
// box that starts the frames blinking. The range is read again after the first box, whose
// event loop may have let the boxes change.
void WarnAboutRange(MainContext& window, const RangeReadings& range);

// 按钮_题型 says whether any option of the current tab is on, and which in its tooltip and
// accessible description, in words that name the range's values ("得数不超过 20"); 选择框1
// shows the tab's brackets.
void ShowFormOptions(MainContext& window, const RangeReadings& range);

// The recipe the tab's options make with the range as read from the boxes.
Recipe tabRecipe(const MainContext& window, OperationMode mode, const RangeReadings& range);
// The recipe of the tab on show with the range boxes as they read now; none while no tab is.
std::optional<Recipe> currentRecipe(const MainContext& window);
