#pragma once

#include <QString>

class MainContext;

// Keeps the check just marked in the pupil's record: the chosen pupil, the time, the sheet's code
// and recipe, 用时 when the reveal has ended, and every slot as marked. Marking never waits on
// it: a record that cannot be written is told once a session, a damaged one put aside and told.
void RecordCheck(MainContext& window);

// A name typed into 组合框_学生, or chosen from it: the pupil every check is recorded for from
// now on. The name is made plain text first, and a new one joins the chooser's list.
void ChoosePupil(MainContext& window, const QString& typed);

// The first time the chooser's list opens, the pupils of the record join it.
void ListPupils(MainContext& window);

// Click of 按钮_错题本: the chosen pupil's 错题本, read from the record, in its window.
void OpenMistakeBook(MainContext& window);
