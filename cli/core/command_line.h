#pragma once

#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "print/core/page_options.h"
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
//   (--text FILE or --png PREFIX [--dpi N] in place of, or beside, --pdf FILE; the pages set
//   out by [--per-page N] [--fields LIST] [--title TEXT])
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
    QString pdf;          // WriteSet: the PDF to write, or empty
    QString text;         // WriteSet: the plain-text file to write, or empty; one of them is given
    QString png;          // WriteSet: the pictures' prefix, PREFIX-1.png …, or empty
    int dpi = 150;        // of the pictures
    PageOptions pages;    // WriteSet: how the pages are set out
    bool perPageGiven = false; // --per-page was given: 竖式, which keep their own fit, refuse it
    QList<Sheet> codes;        // the sheets --code gave, in order; empty when the recipe gives them
    SheetRecipe recipe;        // WriteSet without codes, and SavePreset: what makes the sheets
    std::optional<QString> layout; // WriteSet of a recipe: the --layout word, when given
    bool narrowRange = false;      // --max and --min lie close: a classic sheet of them is warned
    int sheets = 1;
    bool answers = false;
    QString history;     // ExportHistory: the CSV file to write
    QString pupil;       // ExportHistory: the one pupil whose record it holds, or empty for all
    QString presetName;  // SavePreset, DeletePreset: the own preset's name
    QString presetsFile; // ExportPresets, ImportPresets: the JSON file
};

// The group own presets are listed in, after the terms of the built-in ones.
inline const QString OwnPresetsGroup = QStringLiteral("我的题型");

// arguments[0] is the program; own are the own presets that --preset, --mix and --save-preset
// know. Parsing makes no sheet: a set of a recipe or a preset, and a preset to save, give the
// recipe, whose first sheet the run makes (firstSheetOf) and refuses when there is none.
CommandLine parseCommandLine(const QStringList& arguments, const QList<OwnPreset>& own = {});

// One line a preset: its term, a tab, its name, a tab, its recipe in words; own presets last,
// in the group 我的题型.
QString presetList(const QList<OwnPreset>& own = {}, Edition edition = Edition::Revised);

QString helpText();
QString versionText();
// The manual page, in man(7) markup.
QString manPage();
