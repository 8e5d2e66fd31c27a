#pragma once

#include "generate/core/form_generator.h"
#include "generate/core/question_generator.h"
#include "generate/core/recipe.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A sheet is everything that decides its 50 questions: the mode, the range as read and a seed.
// Its code writes the three down in at most 24 characters of 0-9, A-Z, "." and "-", so any
// printed sheet can be made again, on any machine:
//
//   5.100.9.0K3F9QZ    mode 1 … 6 (the tab's place), largest value, smallest value, seed
//   E.ZIK0ZJ.-ZIK0ZK.0K3F9QZ   the same with mode A … F and the two values in base 36, for ranges
//                       whose decimal digits would make the code too long
//
// A sheet with form options writes them too, and a preset's sheet only the preset:
//
//   G0K1.K.0.0K3F9QZ   mode G … M (the tab's place), three base-36 digits of options, the two
//                       values in base 36, seed; at most 24 characters up to six-digit ranges
//   P3.0K3F9QZ         the preset's place in the table in base 36, seed
//
// The seed is seven base-36 digits. Codes are printed in capitals and read in any case.
struct Sheet {
    OperationMode mode = OperationMode::Addition;
    qint64 max = 0;   // the integer reading of the largest value
    qint64 min = 0;   // the integer reading of the smallest value
    quint64 seed = 0; // below SeedCount
    FormOptions options;
    int preset = -1; // the place of its preset in presets(), or -1
    friend bool operator==(const Sheet&, const Sheet&) = default;
};

// Seven base-36 digits: over 36 bits of seed.
inline constexpr quint64 SeedCount = 78364164096ULL;
inline constexpr int LongestCode = 24;
// A code with options for ranges beyond six digits.
inline constexpr int LongestFormCode = 27;

// A new sheet in the mode for the range, its seed made from any 64-bit value. Nothing when the
// range does not pass the gate of "出题".
std::optional<Sheet> newSheet(OperationMode mode, const RangeReadings& range, quint64 seed);

// The 50 questions of the sheet, drawn by the portable generator from its seed, with every rule
// of generation for its mode. The range is the sheet's two whole numbers. A fraction typed into
// a range box is dropped: all bounds are whole and so are all products, and only in mixed ×/÷
// could a fraction within 1e-7 below a whole number have let a dividend one larger through.
QuestionTexts sheetQuestions(const Sheet& sheet);

// A new sheet of a recipe; nothing when the recipe has a problem or no question satisfies it.
std::optional<Sheet> newSheet(const Recipe& recipe, quint64 seed);
// A new sheet of the preset at that place in presets(); nothing for a place outside the table.
std::optional<Sheet> presetSheet(int preset, quint64 seed);

Recipe recipeOf(const Sheet& sheet);

// The 50 questions of any sheet, with or without options: for a sheet without them the same
// questions as sheetQuestions.
SheetQuestions sheetQuestionList(const Sheet& sheet);

QString sheetCode(const Sheet& sheet);

class SeedSource;

// A set of count sheets for a class: the first as given, then new sheets of the same mode and
// range, each with a fresh seed and, wherever the range leaves room for it, questions unlike
// those of every sheet before it.
QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds);

// The largest class sets. The window prints a set for the class in front of the teacher, while
// its print window waits, so "打印练习卷" offers up to 200 sheets. The command line writes a file
// without a window, for several classes or a school's year at once, and may take up to 1000.
inline constexpr int MostSheetsFromWindow = 200;
inline constexpr int MostSheetsFromCommandLine = 1000;

// A code read back: the sheet, or a one-line reason in Chinese why it cannot be read.
struct CodeReading {
    std::optional<Sheet> sheet;
    QString error;
};
CodeReading readSheetCode(const QString& code);
