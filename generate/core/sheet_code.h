#pragma once

#include "generate/core/sheet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A sheet's code writes down everything that decides its 50 questions: the mode, the range as
// read, the form options and a seed in a few characters of 0-9, A-Z, "." and "-", so any
// printed sheet can be made again, on any machine:
//
//   5.100.9.0K3F9QZ    mode 1 … 6 (the tab's place), largest value, smallest value, seed
//   E.ZIK0ZJ.-ZIK0ZK.0K3F9QZ   the same with mode A … F and the two values in base 36, for ranges
//                       whose decimal digits would make the code too long
//
// A sheet with form options writes them too, and a preset's sheet only the preset:
//
//   G0K1.K.0.0K3F9QZ   mode G … M (the tab's place), the options in base 36 (at least three
//                       digits, more once options need more bits; the "." ends the field), the
//                       two values in base 36, seed; at most 24 characters up to six-digit
//                       ranges while the options fit three digits
//   P3.0K3F9QZ         the preset's place in the table in base 36, seed
//
// The seed is seven base-36 digits. Codes are printed in capitals and read in any case.

// The longest short code, and the longest code of all: a code with options for ranges beyond
// six digits and an option field grown past its first three digits.
inline constexpr int LongestCode = 24;
inline constexpr int LongestFormCode = 30;

QString sheetCode(const Sheet& sheet);

// A code read back: the sheet, or a one-line reason in Chinese why it cannot be read.
struct CodeReading {
    std::optional<Sheet> sheet;
    QString error;
};
CodeReading readSheetCode(const QString& code);
