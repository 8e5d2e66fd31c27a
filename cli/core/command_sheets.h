#pragma once

#include "cli/core/command_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sheets a parsed command line asks for: the parser only reads the recipe, the run makes
// the sheets from it.

// The sheets set out as the --layout word says, or the reason in Chinese why they cannot be.
QString applyLayoutWord(const QString& word, const QList<Sheet*>& sheets);

// Whether the command's sheets come from its recipe: a set without codes, or a preset to save.
bool madeFromRecipe(const CommandLine& command);

// The first sheet of the set the command's recipe gives, or why there is none.
struct FirstSheet {
    std::optional<Sheet> sheet;
    QString problem;      // one line in Chinese; the command line then ends with status 2
    QStringList warnings; // lines for stderr that do not stop the set
};

// Made from the seed: a 笔算 unit comes as 竖式 unless --layout asks otherwise, and a classic
// sheet of a narrow range is warned about.
FirstSheet firstSheetOf(const CommandLine& command, quint64 seed);
