#pragma once

#include "record/record_store.h"

#include <QString>

#include <optional>

class MainContext;
struct Sheet;

// Keeps the check just marked in the pupil's record: the chosen pupil, the time, the sheet's code
// and recipe, 用时 when the reveal has ended, and every slot as marked. Marking never waits on
// it: the record's writer saves it beside the click.
void RecordCheck(MainContext& window);

// What became of a save: a record that cannot be written is told once a session, a damaged one
// put aside and told each time.
void TellRecordOutcome(MainContext& window, const RecordStore::Outcome& outcome);

// A name typed into 组合框_学生, or chosen from it: the pupil every check is recorded for from
// now on. The name is made plain text first, and a new one joins the chooser's list.
void ChoosePupil(MainContext& window, const QString& typed);

// The first time the chooser's list opens, the pupils of the record join it.
void ListPupils(MainContext& window);

// Click of 按钮_错题本: the chosen pupil's 错题本 and progress, read from the record, in its
// window.
void OpenMistakeBook(MainContext& window);

// A printed sheet marked on paper, recorded for the chosen pupil as if checked on screen now:
// the wrong slots given (1 … 50), 用时 when given. The 错题本 is shown again with it.
void RecordPaperSheet(MainContext& window, const Sheet& sheet, const QList<int>& wrongSlots,
                      std::optional<qint64> milliseconds);
