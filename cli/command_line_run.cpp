#include "cli/command_line_run.h"

#include "base/core/echo_text.h"
#include "cli/core/command_line.h"
#include "generate/core/random_source.h"
#include "print/core/snapshot_file.h"
#include "print/page_set.h"
#include "record/core/history_csv.h"
#include "record/record_store.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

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

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) >= 0 && file.commit()) return true;
    writeText(stderr, QStringLiteral("无法写入文件 %1：%2\n").arg(path, file.errorString()));
    return false;
}

// The record of every pupil, or of one, as CSV in the file, written whole or not at all. A missing
// record is an empty one: nothing is made in the data folder for it.
int exportHistory(const CommandLine& command, char* argv0) {
    qInstallMessageHandler(quietQt);
    int appArgc = 1;
    QCoreApplication application(appArgc, &argv0);
    const QString folder = dataFolder();
    QList<CheckRecord> checks;
    if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(RecordStore::FileName))) {
        RecordStore store(folder);
        const RecordStore::Outcome outcome = store.checks(checks, command.pupil);
        if (!outcome.keptAside.isEmpty())
            writeText(stderr, recordKeptAside(outcome.keptAside) + u'\n');
        if (!outcome.done) {
            writeText(stderr, QStringLiteral("读不出学习记录：%1\n").arg(store.filePath()));
            return 1;
        }
    }
    return writeWhole(command.history, historyCsv(checks)) ? 0 : 1;
}

int finished(const OwnPresetFile::Outcome& outcome) {
    if (!outcome.keptAside.isEmpty())
        writeText(stderr, presetsKeptAside(outcome.keptAside) + u'\n');
    if (outcome.done) return 0;
    writeText(stderr, outcome.problem + u'\n');
    return 1;
}

// Saving, deleting, exporting and importing own presets. A file that is not a presets file, or
// one that holds a name already taken, changes nothing.
int changeOwnPresets(const CommandLine& command, const QList<OwnPreset>& own,
                     const OwnPresetFile& file) {
    switch (command.action) {
    case CommandLine::Action::SavePreset:
        return finished(file.add({{command.presetName, command.recipe}}));
    case CommandLine::Action::DeletePreset:
        return finished(file.remove(command.presetName));
    case CommandLine::Action::ExportPresets:
        return writeWhole(command.presetsFile, presetsJson(own)) ? 0 : 1;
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

} // namespace

int runCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto seeds = makeSystemSeeds();
    const OwnPresetFile presetFile(dataFolder());
    OwnPresetFile::Outcome loaded;
    const QList<OwnPreset> own = presetFile.load(&loaded);
    if (!loaded.keptAside.isEmpty()) writeText(stderr, presetsKeptAside(loaded.keptAside) + u'\n');
    const CommandLine command = parseCommandLine(arguments, seeds->next(), own);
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
        return changeOwnPresets(command, own, presetFile);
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

    const QList<Sheet> sheets =
        command.first ? classSet(*command.first, command.sheets, *seeds) : command.codes;
    QString error;
    if (!writeSetPdf(command.pdf, setPageLayout(), sheets, command.answers, &error)) {
        writeText(stderr, error + u'\n');
        return 1;
    }
    QString lines;
    for (int i = 0; i < sheets.size(); ++i)
        lines += QStringLiteral("%1\t%2\n").arg(i + 1).arg(sheetCode(sheets[i]));
    writeText(stdout, lines);
    return 0;
}
