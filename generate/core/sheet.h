#pragma once

#include "generate/core/question.h"
#include "generate/core/recipe.h"
#include "generate/core/recipe_questions.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One part of a sheet of several parts (组卷): a recipe, or the preset at that place in
// presets(), and how many of the 50 questions it gives.
struct SheetPart {
    Recipe recipe;
    int preset = -1;
    int count = 0;
    friend bool operator==(const SheetPart&, const SheetPart&) = default;
};

// A sheet is its recipe and a seed, and the 50 questions they give, drawn once when the sheet is
// made. Screen, pages, keys and class sets all take these questions; its code (sheet_code.h)
// writes the recipe and the seed, so any printed sheet can be made again on any machine.
// How a sheet is set out on paper: as its questions are presented on screen, as 竖式 with the
// numbers printed in columns and the answer cells empty, or written across for the pupil to
// set out as 竖式 beneath (列竖式). A key shows the 竖式 worked either way.
enum class SheetLayout : quint8 { AsPresented, Vertical, Written };

struct Sheet {
    // A sheet of several parts has the first part's recipe here, for what asks a sheet's mode.
    Recipe recipe;
    quint64 seed = 0; // below SeedCount
    int preset = -1;  // the place of its preset in presets(), or -1
    // How its questions were drawn: a code says it, so that it reads back to the same sheet.
    // Two-number sheets were drawn alike under the first two rules, and are said to be counted;
    // sheets without options always as today.
    DrawRules draws = NewestDraws;
    // A sheet of several parts: each part's questions in a section of their own, in order, or
    // with shuffled mixed over the 50 slots. Empty for a sheet of one recipe.
    QList<SheetPart> parts;
    bool shuffled = false;
    // A practice sheet of a pupil's mistakes: its place among the practice sheets of the record
    // it was made from, which alone holds its questions; 0 for a sheet drawn from its recipe.
    qint64 practice = 0;
    SheetQuestions questions;
    SheetLayout layout = SheetLayout::AsPresented;
    friend bool operator==(const Sheet&, const Sheet&) = default;
};

// Seven base-36 digits: over 36 bits of seed.
inline constexpr quint64 SeedCount = 78364164096ULL;

// A sheet, or why the recipe gives none, as one line in Chinese.
struct SheetMaking {
    std::optional<Sheet> sheet;
    QString problem;
};

// The one place a recipe is judged: an option that does not fit its mode, a range the gate
// refuses, a recipe no question satisfies. Otherwise the sheet, its seed made from any 64-bit
// value. A code printed under earlier rules asks for the draws it was printed with.
SheetMaking makeSheet(const Recipe& recipe, quint64 seed, DrawRules draws = NewestDraws);
// The sheet of the preset at that place in presets(): a preset added under later rules is drawn
// by those whatever the code asks.
SheetMaking makePresetSheet(int preset, quint64 seed, DrawRules draws = NewestDraws);

// A sheet of several parts: MinParts to MaxParts parts whose counts add up to 50, every part a
// sheet of its own and, where it asks for distinct questions, with as many as its count.
inline constexpr int MinParts = 2;
inline constexpr int MaxParts = 5;
SheetMaking makeMixedSheet(const QList<SheetPart>& parts, bool shuffled, quint64 seed);

// What a sheet is made from, without its seed: one part of all 50 questions (a recipe or a
// preset), or several parts. Own presets (我的题型) keep one each.
struct SheetRecipe {
    QList<SheetPart> parts;
    bool shuffled = false;
    friend bool operator==(const SheetRecipe&, const SheetRecipe&) = default;
};
SheetMaking makeSheetOf(const SheetRecipe& recipe, quint64 seed);
// The recipe a sheet was made from.
SheetRecipe recipeOf(const Sheet& sheet);

// The same sheet drawn from another seed.
Sheet redrawn(const Sheet& sheet, quint64 seed);

// The part each of the 50 slots holds, by its place in parts; all 0 for a sheet of one recipe.
QList<int> partOfSlots(const Sheet& sheet);

// True for a sheet as sheets were before form options: no preset, two numbers, no option. Its
// pages are headed with the mode and the range as the range labels name it, and its code is
// the short one.
bool isClassicSheet(const Sheet& sheet);

class SeedSource;

// A set of count sheets for a class: the first as given, then new sheets of the same recipe,
// each with a fresh seed and, wherever the range leaves room for it, questions unlike those of
// every sheet before it.
QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds);

// The largest class sets. The window prints a set for the class in front of the teacher, while
// its print window waits, so "打印练习卷" offers up to 200 sheets. The command line writes a file
// without a window, for several classes or a school's year at once, and may take up to 1000.
inline constexpr int MostSheetsFromWindow = 200;
inline constexpr int MostSheetsFromCommandLine = 1000;
