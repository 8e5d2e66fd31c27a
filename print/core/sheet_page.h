#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_model.h"

#include <QList>
#include <QString>

// Every character a worksheet or key page may show, in any mode: a font for the pages must have
// them all.
QString pageCharacters();

// A sheet as the pupil gets it, and its answers, laid out as the sheet is presented on screen.
// A classic sheet is headed with its mode and its range as the range labels name them; any
// other with its preset's name or its mode, and its recipe in words. number is the sheet's place
// in a set, from 1, or 0 for a key printed on its own.
SheetPage worksheetPage(const Sheet& sheet);
SheetPage keyPage(const Sheet& sheet, int number, const QString& date);

// The key "打印答案" prints before any sheet was set: the mode's title and empty questions.
SheetPage emptyKeyPage(OperationMode mode, const QString& date);
