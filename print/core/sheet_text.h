#pragma once

#include "print/core/sheet_page.h"

#include <QString>

// A page as plain UTF-8 lines, for a class chat or a screen reader: the title and the code on
// the first line, then one question a line, numbered as printed ("1：23 + 15 =",
// "7：7 + □ = 12", "3：17 ÷ 5 ="); on a key each line ends with the answer ("1：23 + 15 = 38",
// "3：17 ÷ 5 = 3……2") or holds the whole equation ("7：7 + 5 = 12"). A sheet of parts puts each
// part's heading before its questions. Every line ends with a line feed.
QString pageText(const SheetPage& page);

// A set as plain text: each sheet's page in order, then, with answers, each one's key, a blank
// line between them. The questions are listed as on screen whatever the sheet's 版式, under the
// code its paper bears.
QString setText(const QList<Sheet>& sheets, bool withAnswers);
