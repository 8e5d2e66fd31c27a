#pragma once

#include "settings/range_rules.h" // the texts of a range warning

#include <QString>

class MainWindow;

// Routines that several handlers share. They reach the controls by name, not through the slot
// tables, so they work before the first worksheet exists.

void HideWrongFrames(MainWindow& window);
void ClearAnswerBoxes(MainWindow& window);

// Gives each answer box its question as accessible name, "第q题：a op b 等于", read from the
// labels; ClearQuestionNames takes the names away while no question is to be shown.
void NameAnswerBoxes(MainWindow& window);
void ClearQuestionNames(MainWindow& window);

// A modal information box with the message, then the range frames start blinking and the
// focus goes to the largest-value box.
void ShowRangeWarning(MainWindow& window, const QString& message);
