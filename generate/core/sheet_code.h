#pragma once

#include "generate/core/sheet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A sheet's code writes down everything that decides its 50 questions: the mode, the range as
// read, the form options and a seed in a few characters of 0-9, A-Z, "." and "-", so any
// printed sheet can be made again, on any machine, and two check characters after a "-" at its
// end, so a mistyped character, two characters swapped, a twin typed as another ("11" -> "22") or
// a character put in or left out are refused rather than read as another sheet:
//
//   5.100.9.0K3F9QZ-AU  mode 1 … 6 (the tab's place), largest value, smallest value, seed, check
//   E.ZIK0ZJ.-ZIK0ZK.0K3F9QZ-QG  the same with mode A … F and the two values in base 36, for
//                       ranges whose decimal digits would make the code too long
//
// A sheet with form options writes them too, and a preset's sheet only the preset:
//
//   Q00H.K.0.0K3F9QZ-AQ mode Q … W (the tab's place), the options in base 36 (at least three
//                       digits, up to twelve as options need more bits; the "." ends the field),
//                       the two values in base 36, seed, check; at most 27 characters up to
//                       six-digit ranges while the options fit three digits
//   PG.0K3F9QZ-78      the preset's place in the table in base 36, seed, check
//
// A sheet of several parts writes each part, its count in two digits first:
//
//   X20PJ.20PL.10P11.KOUII9P-VA  "X" ("XS" when shuffled), the parts as "20PJ" (20 questions of
//                       the preset at place J) or "20Q00H.K.0" (of that recipe), seed, check
//
// Mode letters G … M instead of Q … W say that the sheet was drawn as sheets with options were
// before a round of distinct questions was kept from starting with the last one's question and
// brackets had to change the answer; such codes were printed for a while and still read so.
//
// A sheet set out on paper as 竖式 has Y before its code, one written across for 列竖式 Z; such a
// code is always checked, the check over the whole, letter included:
//
//   Y5.100.9.0K3F9QZ-TO the sheet of 5.100.9.0K3F9QZ as 竖式
//
// The seed is seven base-36 digits. Codes are printed in capitals and read in any case.
//
// Codes printed before the check character (the same without "-" and the check, seeds of one to
// seven digits) still read as the same sheets, unchecked, and codes printed with one check
// character (5.100.9.0K3F9QZ-4, X20PJ.20PL.10P11.KOUII9P-J) read by that one character as before.
// A slip that leaves one character after the "-" of a code of today is one of its own two check
// characters left out: it names the same sheet, or none. No old code has a "-" in its last field
// and every new one has, and one typo cannot take it out of that field or make the field a seed
// an old code could have, so a mistyped new code is never read as an old one.

// The longest short code, and the longest code of all but the laid-out ones, which have a letter
// more: a code with options for ranges beyond six digits and an option field grown past its
// first three digits.
inline constexpr int CheckLength = 2;
inline constexpr int LongestCode = 27;
inline constexpr int LongestFormCode = 39;
// "XS", five parts of a recipe each with the longest options and values, seed and check.
inline constexpr int LongestMixedCode =
    2 + 5 * (2 + 1 + 12 + 1 + 7 + 1 + 7 + 1) + 7 + 1 + CheckLength;

QString sheetCode(const Sheet& sheet);

// A practice sheet's code, "N" + its place in the record + seed + check:
//
//   N1K.0K3F9QZ-7      the practice sheet 1K (base 36) of the record it was made from, its seed
//
// Its questions are in that record alone, so readSheetCode reads it to no sheet, with a line
// that says so; readPracticeCode says which practice sheet it names, and the record that has one
// of that place and seed holds it.
// A record elsewhere has no such sheet, or one of another seed.
struct PracticeCode {
    qint64 practice = 0;
    quint64 seed = 0;
    friend bool operator==(const PracticeCode&, const PracticeCode&) = default;
};

// A code read back: the sheet, or a one-line reason in Chinese why it cannot be read.
struct CodeReading {
    std::optional<Sheet> sheet;
    QString error;
};
CodeReading readSheetCode(const QString& code);

// The practice sheet a code names, for a code that reads as one; nothing for any other code.
std::optional<PracticeCode> readPracticeCode(const QString& code);

// A sheet's recipe as its code writes it, without the seed and the check: "Q00H.K.0", "PG",
// "X20PG.20PH.10PK". Own presets are kept and shared so, and read back by the code's own rules.
QString recipeCode(const SheetRecipe& recipe);
std::optional<SheetRecipe> readRecipeCode(const QString& text);
