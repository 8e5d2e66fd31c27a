#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/presets.h"
#include "generate/core/recipe.h"

class MainContext;

// The tab's form options, kept for the session and used at the next "出题".
void SetFormOptions(MainContext& window, OperationMode mode, const FormOptions& options);
// 选择框1 "带括号" toggled on the 综合运算 tab.
void SetBrackets(MainContext& window, bool brackets);
// A preset of 常用题型: its tab, its range in the range boxes and its options; no "出题".
void ChoosePreset(MainContext& window, int preset);
// A recipe put into its tab as a preset is, but not standing for one.
void ChooseRecipe(MainContext& window, const Recipe& recipe);

// The edition whose terms 常用题型 lists, as last chosen; 新版 until one is. Kept in the user's
// data directory, so the choice outlives the session.
Edition ChosenEdition(const MainContext& window);
void ChooseEdition(MainContext& window, Edition edition);
