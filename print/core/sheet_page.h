#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_model.h"
#include "print/core/page_options.h"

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

// The sheet's pages as the teacher's options set them out: its own title above the sheet's,
// the fields chosen, and at fewer than 50 a page the questions over several pages, numbered
// on, the header on the first and the code on every one. 竖式 keep their own fit.
QList<SheetPage> worksheetPages(const Sheet& sheet, const PageOptions& options);
QList<SheetPage> keyPages(const Sheet& sheet, int number, const QString& date,
                          const PageOptions& options);

// A set on paper: every worksheet's pages, then, with keys, every key's, in the sheets' order;
// at 100 a page two worksheets (or two keys) share each sheet of paper.
QList<PaperPage> setPapers(const QList<Sheet>& sheets, bool keys, const QString& date,
                           const PageOptions& options = {});

// The key "打印答案" prints before any sheet was set: the mode's title and empty questions.
SheetPage emptyKeyPage(OperationMode mode, const QString& date);
