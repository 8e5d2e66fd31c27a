#pragma once

#include "generate/core/sheet_code.h"
#include "record/core/check_record.h"
#include "record/record_store.h"

#include <QString>

#include <optional>

class MainContext;
struct PracticeCode;
struct Sheet;

// What became of a save: a record that cannot be written is told once a session, a damaged one
// put aside and told each time.
void TellRecordOutcome(MainContext& window, const RecordStore::Outcome& outcome);

// The window closes: the checks the record has not taken yet get one more try, and the pupil is
// told where those it still could not take were written.
void FinishRecord(MainContext& window);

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

// Click of 按钮_错题练习: a new sheet on the main window, the pupil's open mistakes first and
// then fresh questions of the same forms, kept in the record under its own code ("N…"), shown,
// marked, printed and keyed like any sheet. Nothing changes when the book has nothing open or
// the record cannot keep the sheet.
void PracticeMistakes(MainContext& window);

// The practice sheet a code names, from this window's record; none when the record has no such
// sheet (one made on another machine).
std::optional<Sheet> FindPracticeSheet(MainContext& window, const PracticeCode& code);
