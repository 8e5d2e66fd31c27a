#pragma once

#include "settings/core/own_presets.h"

#include <QList>
#include <QString>

class MainContext;
class QWidget;

// 我的题型 in the window: kept in the user's data folder beside the pupil's record, read again
// whenever another window or the command line has changed the file.

// The own presets as the file holds them now. A damaged file is kept aside with one warning.
const QList<OwnPreset>& OwnPresets(MainContext& window);

// An own preset chosen from 常用题型 ▸ 我的题型: a recipe of one part goes into its tab as a
// built-in preset does; a sheet of several parts is made at once.
void ChooseOwnPreset(MainContext& window, const OwnPreset& preset);

// Asks for a name over parent and keeps the recipe under it; false when the user cancelled or
// it could not be kept (a box then says why).
bool SaveOwnPreset(MainContext& window, const SheetRecipe& recipe, QWidget* parent);
// "保存当前题型…": the tab's recipe, or the built-in preset it stands for.
void SaveCurrentForm(MainContext& window);

bool RenameOwnPreset(MainContext& window, const QString& name, QWidget* parent);
bool DeleteOwnPreset(MainContext& window, const QString& name, QWidget* parent);
// Writes every own preset to a file the user chooses.
void ExportOwnPresets(MainContext& window, QWidget* parent);
// Reads a presets file the user chooses; a name already taken is replaced only when the user
// says so, and a file that is not a presets file changes nothing.
bool ImportOwnPresets(MainContext& window, QWidget* parent);
