#pragma once

#include "generate/core/form_options.h"

#include <QString>

struct Sheet;
struct SheetPart;
struct SheetRecipe;

// The words a recipe, a part and a sheet are told in: under a page's title, in the record, in
// lists of presets and in the 题型 button's tip. Every such text is made here.

// A classic sheet's range as the range labels name it: "最大被除数：100　最大除数：2".
QString rangeText(const Recipe& recipe);

// The words of one option as set in the recipe ("必须进位"), empty when it is not set.
QString optionInWords(const Recipe& recipe, FormOption option);

// The recipe in words for the line under a sheet's title: "最大数值：20 · 必须进位 · 得数不超过
// 20".
QString recipeInWords(const Recipe& recipe);

// The name of the preset at that place in presets(), its textbook unit's; empty for none.
QString unitName(int preset);

// A part in words, for a section's heading and the record: the preset's name, or the tab's
// caption and the recipe in words ("加法 · 最大数值：20 · 必须进位").
QString partInWords(const SheetPart& part);
// The same with its count: "20以内进位加法（20题）".
QString partWithCount(const SheetPart& part);
// A recipe in words for lists: a part's words, or each part's with its count.
QString sheetRecipeInWords(const SheetRecipe& recipe);

// The sheet's recipe as the record keeps it: its preset's name or its mode, then its recipe in
// words ("加法运算 · 最大数值：20 · 必须进位").
QString recipeWords(const Sheet& sheet);

// A practice sheet's words, for its pages and its record.
inline const QString PracticeTitle = QStringLiteral("错题");
inline const QString PracticeWords = QStringLiteral("错题练习");
