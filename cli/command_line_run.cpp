#include "cli/command_line_run.h"

#include "base/core/echo_text.h"
#include "base/core/output_target.h"
#include "cli/core/command_line.h"
#include "cli/core/command_sheets.h"
#include "generate/core/presentation.h"
#include "generate/core/random_source.h"
#include "print/core/sheet_page.h"
#include "print/core/sheet_text.h"
#include "print/core/snapshot_file.h"
#include "print/print_module.h"
#include "print/printing.h"
#include "record/core/check_record.h"
#include "record/history_export.h"
#include "record/record_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>

namespace {

// Qt's own notes (a missing runtime directory, a plugin's remark) would mix with the lines a
// script reads; only its critical messages get through.
void quietQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void writeText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString dataFolder() {
    return userDataDirectory(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
                             QStringLiteral("vevuzov"));
}

// A file the user asked for, written whole or not at all: never in place of a device, a FIFO or
// a link to one (a full device would take nothing and report nothing), and only once every byte
// has reached the disk.
bool writeExportFile(const QString& path, const QByteArray& bytes) {
    if (!mayWriteFileAt(path)) {
        writeText(stderr, QStringLiteral("无法写入“%1”：那里已有的不是普通文件，不会替换它\n")
                              .arg(echoText(path)));
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    writeText(stderr,
              QStringLiteral("无法写入文件 %1：%2\n").arg(echoText(path), file.errorString()));
    return false;
}

// The record of every pupil, or of one, as CSV in the file, written whole or not at all, a check
// at a time. A write that fails (a full disk) says so in one line and ends with status 1.
int exportHistory(const CommandLine& command, char* argv0) {
    qInstallMessageHandler(quietQt);
    int appArgc = 1;
    QCoreApplication application(appArgc, &argv0);
    const HistoryExport result = ::exportHistory(dataFolder(), command.pupil, command.history);
    if (!result.keptAside.isEmpty()) writeText(stderr, recordKeptAside(result.keptAside) + u'\n');
    if (result.done) return 0;
    writeText(stderr, result.problem + u'\n');
    return 1;
}

// A change the rules refuse (a name taken by another program meanwhile, a file grown too large)
// ends as the same refusal found on the command line itself: status 2; a failed write, 1.
int finished(const OwnPresetFile::Outcome& outcome) {
    if (!outcome.keptAside.isEmpty())
        writeText(stderr, presetsKeptAside(outcome.keptAside) + u'\n');
    if (outcome.done) return 0;
    writeText(stderr, echoText(outcome.problem) + u'\n');
    return outcome.refused ? 2 : 1;
}

// Saving, deleting, exporting and importing own presets. A file that is not a presets file, or
// one that holds a name already taken, changes nothing. A preset is saved as its first sheet
// was made.
int changeOwnPresets(const CommandLine& command, const std::optional<Sheet>& first,
                     const QList<OwnPreset>& own, const OwnPresetFile& file) {
    switch (command.action) {
    case CommandLine::Action::SavePreset:
        return finished(file.add({{command.presetName, recipeOf(*first)}}));
    case CommandLine::Action::DeletePreset:
        return finished(file.remove(command.presetName));
    case CommandLine::Action::ExportPresets:
        return writeExportFile(command.presetsFile, presetsJson(own)) ? 0 : 1;
    default:
        break;
    }
    QFile source(command.presetsFile);
    if (!source.open(QIODevice::ReadOnly)) {
        writeText(
            stderr,
            QStringLiteral("无法读取文件 %1：%2\n").arg(command.presetsFile, source.errorString()));
        return 2;
    }
    const auto imported = readPresetsJson(source.read(LargestPresetsFile + 1));
    if (!imported || source.size() > LargestPresetsFile) {
        writeText(stderr, QStringLiteral("“%1”不是题型文件，没有导入任何题型\n")
                              .arg(echoText(command.presetsFile)));
        return 2;
    }
    for (const OwnPreset& preset : *imported)
        if (const QString problem = presetNameProblem(preset.name, own); !problem.isEmpty()) {
            writeText(stderr, problem + QStringLiteral("没有导入任何题型。\n"));
            return 2;
        }
    return finished(file.add(*imported));
}

// The files a command writes, refused when one is the record, the presets file or anything
// else already in the data folder: one line and status 2, nothing written.
QString ownDataTargetProblem(const CommandLine& command) {
    using Action = CommandLine::Action;
    const QStringList targets =
        command.action == Action::WriteSet        ? QStringList{command.pdf, command.text}
        : command.action == Action::ExportHistory ? QStringList{command.history}
        : command.action == Action::ExportPresets ? QStringList{command.presetsFile}
                                                  : QStringList();
    for (const QString& target : targets) {
        if (target.isEmpty()) continue;
        const QString problem = outputTargetProblem(
            target, dataFolder(), {RecordStore::FileName, OwnPresetFile::FileName});
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

// The pictures a set makes, refused like any file that is the program's own data; and 竖式,
// which keep their own fit, refuse a count of questions a page.
QString pictureTargetProblem(const CommandLine& command, const QList<Sheet>& sheets) {
    const bool vertical = std::any_of(sheets.begin(), sheets.end(), [](const Sheet& sheet) {
        const Presentation shown = pagePresentationOf(sheet);
        return shown == Presentation::Vertical || shown == Presentation::Written;
    });
    if (command.perPageGiven && vertical)
        return QStringLiteral("竖式按每页排得下的题数印，不能用 --per-page");
    if (command.png.isEmpty()) return {};
    const int pages = int(setPapers(sheets, command.answers, QString(), command.pages).size());
    for (const QString& path : pngPaths(command.png, pages))
        if (const QString problem = outputTargetProblem(
                path, dataFolder(), {RecordStore::FileName, OwnPresetFile::FileName});
            !problem.isEmpty())
            return problem;
    return {};
}

// The arguments as text; a line and nothing else when one is not UTF-8, which would otherwise
// reach the program with its bytes turned into U+FFFD: another name or file than the one typed.
std::optional<QStringList> decodedArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        arguments << utf8.decode(QByteArrayView(argv[i]));
        if (utf8.hasError()) {
            writeText(stderr, QStringLiteral("参数“%1”不是有效的 UTF-8 文字，请改正后再试\n")
                                  .arg(echoText(arguments.last())));
            return std::nullopt;
        }
    }
    return arguments;
}

} // namespace

int runCommandLine(int argc, char* argv[]) {
    const std::optional<QStringList> arguments = decodedArguments(argc, argv);
    if (!arguments) return 2;
    const auto seeds = makeSystemSeeds();
    const OwnPresetFile presetFile(dataFolder());
    OwnPresetFile::Outcome loaded;
    const QList<OwnPreset> own = presetFile.load(&loaded);
    if (!loaded.keptAside.isEmpty()) writeText(stderr, presetsKeptAside(loaded.keptAside) + u'\n');
    const quint64 firstSeed = seeds->next();
    CommandLine command = parseCommandLine(*arguments, own);
    // A recipe that gives no sheet is refused before anything else about the command.
    std::optional<Sheet> first;
    if (madeFromRecipe(command)) {
        FirstSheet made = firstSheetOf(command, firstSeed);
        if (!made.sheet) {
            writeText(stderr, made.problem + u'\n');
            return 2;
        }
        first = std::move(made.sheet);
        command.warnings << made.warnings;
    }
    if (const QString problem = ownDataTargetProblem(command); !problem.isEmpty()) {
        writeText(stderr, problem + u'\n');
        return 2;
    }
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
    case CommandLine::Action::ListPresets:
        writeText(stdout, command.output);
        return 0;
    case CommandLine::Action::Fail:
        writeText(stderr, command.output + u'\n');
        return command.exitCode;
    case CommandLine::Action::ExportHistory:
        return exportHistory(command, argv[0]);
    case CommandLine::Action::SavePreset:
    case CommandLine::Action::DeletePreset:
    case CommandLine::Action::ExportPresets:
    case CommandLine::Action::ImportPresets:
        return changeOwnPresets(command, first, own, presetFile);
    case CommandLine::Action::WriteSet:
        break;
    }
    for (const QString& warning : command.warnings)
        writeText(stderr, warning + u'\n');

    // Fonts and PDF output need a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);

    const QList<Sheet> sheets = first ? classSet(*first, command.sheets, *seeds) : command.codes;
    if (const QString problem = pictureTargetProblem(command, sheets); !problem.isEmpty()) {
        writeText(stderr, problem + u'\n');
        return 2;
    }
    if (!command.pdf.isEmpty() || !command.png.isEmpty()) {
        QString error;
        Printing* printing = printModule(&error);
        const bool written =
            printing &&
            (command.pdf.isEmpty() ||
             printing->writeSetPdf(command.pdf, sheets, command.answers, command.pages, &error)) &&
            (command.png.isEmpty() ||
             printing->writeSetPng(command.png, command.dpi, sheets, command.answers, command.pages,
                                   &error));
        if (!written) {
            writeText(stderr, error + u'\n');
            return 1;
        }
    }
    if (!command.text.isEmpty() &&
        !writeExportFile(command.text, setText(sheets, command.answers).toUtf8()))
        return 1;
    QString lines;
    for (int i = 0; i < sheets.size(); ++i)
        lines += QStringLiteral("%1\t%2\n").arg(i + 1).arg(sheetCode(sheets[i]));
    writeText(stdout, lines);
    return 0;
}
