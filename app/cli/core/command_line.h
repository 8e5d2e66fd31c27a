#pragma once

#include "generate/core/sheet_code.h"

#include <QList>
#include <QString>
#include <QStringList>

// The command line, for writing sets of worksheets without a window:
//
//   vevuzov --pdf FILE --max A [--min B] [--mode M] [form options] [--sheets N] [--answers]
//   vevuzov --pdf FILE --preset NAME [--sheets N] [--answers]
//   vevuzov --pdf FILE --code CODE [--code CODE …] [--answers]
//   vevuzov --list-presets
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
    enum class Action { Help, Version, ListPresets, WriteSet, ExportHistory, Fail };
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
    QString history; // ExportHistory: the CSV file to write
    QString pupil;   // ExportHistory: the one pupil whose record it holds, or empty for all
};

// arguments[0] is the program. A set of a recipe or a preset gets its first sheet from the seed.
CommandLine parseCommandLine(const QStringList& arguments, quint64 seed);

// One line a preset: its name, a tab, its recipe in words.
QString presetList();

QString helpText();
QString versionText();
// The manual page, in man(7) markup.
QString manPage();
