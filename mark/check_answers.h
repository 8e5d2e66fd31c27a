#pragma once

#include "base/core/operation_mode.h"
#include "record/core/check_record.h"

#include <QList>

class MainContext;

// Click of 按钮_检查: hides the old wrong frames, marks every slot by the sign it shows, plays
// the result clip and records the check for the pupil. The current tab picks the checker, and
// with it what a wrong frame does.
void CheckAnswers(MainContext& window);

// Plays the clip that suits the wrong count of the check that has just run; does not wait.
void PlayResultSound(MainContext& window);
