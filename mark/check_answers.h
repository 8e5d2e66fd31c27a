#pragma once

#include "base/core/operation_mode.h"
#include "record/core/check_record.h"

#include <QList>

class MainContext;

// Click of 按钮_检查: hides the old wrong frames, marks every slot by the sign it shows, plays
// the result clip and records the check for the pupil. The current tab picks the checker, and
// with it what a wrong frame does.
void CheckAnswers(MainContext& window);

// Marks the worksheet as the mode's checker does: rebuilds the answer key and the wrong count
// from the slot controls and shows the frames of the wrong slots. The frames shown before stay.
// Returns every slot as marked, for the pupil's record.
QList<AnsweredQuestion> MarkAnswers(MainContext& window, OperationMode mode);

// Plays the clip that suits the wrong count of the check that has just run; does not wait.
void PlayResultSound(MainContext& window);
