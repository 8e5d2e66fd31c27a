#pragma once

#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "settings/core/own_presets.h"

#include <QList>
#include <QString>
#include <QStringList>

// The command line, for writing sets of worksheets without a window:
//
//   vevuzov --pdf FILE --max A [--min B] [--mode M] [form options] [--sheets N] [--answers]
//   vevuzov --pdf FILE --preset NAME [--sheets N] [--answers]
//   vevuzov --pdf FILE --mix "NAME:COUNT,…" [--shuffle] [--sheets N] [--answers]
//   vevuzov --pdf FILE --code CODE [--code CODE …] [--answers]
//   vevuzov --save-preset NAME (a recipe, --preset NAME or --mix …)
//   vevuzov --delete-preset NAME | --export-presets FILE | --import-presets FILE
//   vevuzov --list-presets [--edition 新版|旧版]
//   vevuzov --export-history FILE [--pupil NAME]
//
// With no arguments at all the program opens its window. One table of options gives the parser,
// --help and the man page their texts.

struct CommandLineOption {
    QStringList names; // without dashes; a one-letter name is a short option
    QString valueName; // empty for a switch
    QString description;
};
const QList<CommandLineOption>& commandLineOptions();

// What a command line asks for.
struct CommandLine {
    enum class Action {
        Help,
        Version,
        ListPresets,
        WriteSet,
        ExportHistory,
        SavePreset,
        DeletePreset,
        ExportPresets,
        ImportPresets,
        Fail
    };
    Action action = Action::Fail;
    QString output;       // the help or version text; for Fail the one-line error
    int exitCode = 0;     // for Fail: 2, usage, mode, range or code
    QStringList warnings; // lines for stderr that do not stop the set
    QString pdf;          // WriteSet: the file to write
    QList<Sheet> codes;   // the sheets --code gave, in order; empty when the recipe gives them
    std::optional<Sheet> first; // the first sheet of a recipe's or a preset's set
    OperationMode mode = OperationMode::Addition;
    int preset = -1; // the place in presets() of --preset, or -1
    int sheets = 1;
    bool answers = false;
    QString history;     // ExportHistory: the CSV file to write
    QString pupil;       // ExportHistory: the one pupil whose record it holds, or empty for all
    QString presetName;  // SavePreset, DeletePreset: the own preset's name
    SheetRecipe recipe;  // SavePreset: what it makes
    QString presetsFile; // ExportPresets, ImportPresets: the JSON file
};

// The group own presets are listed in, after the terms of the built-in ones.
inline const QString OwnPresetsGroup = QStringLiteral("我的题型");

// arguments[0] is the program. A set of a recipe or a preset gets its first sheet from the seed;
// own are the own presets that --preset, --mix and --save-preset know.
CommandLine parseCommandLine(const QStringList& arguments, quint64 seed,
                             const QList<OwnPreset>& own = {});

// One line a preset: its term, a tab, its name, a tab, its recipe in words; own presets last,
// in the group 我的题型.
QString presetList(const QList<OwnPreset>& own = {}, Edition edition = Edition::Revised);

QString helpText();
QString versionText();
// The manual page, in man(7) markup.
QString manPage();
