/*
 * Runs the program when it is given arguments. The parsed command may print help, the version or
 * the preset list to stdout, or report a failure on stderr with its exit code. Otherwise it writes
 * a set of worksheets to a PDF. Only that last path starts a Qt GUI application, and it runs
 * offscreen. After writing, it prints each sheet's number and code, separated by a tab.
 */
#include "app/command_line_run.h"

#include "app/cli/core/command_line.h"
#include "generate/core/random_source.h"
#include "print/page_set.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's own notes (a missing runtime directory, a plugin's remark) would mix with the lines a
// script reads; only its critical messages get through.
void quietQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug, info and warning messages are dropped; critical and fatal ones reach stderr in Qt's
    // log format.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void writeText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Written as UTF-8 bytes and flushed at once, so a later write to the other stream cannot
    // overtake it.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int runCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // One seed source serves both the parser's first sheet and, below, classSet's further sheets.
    const auto seeds = makeSystemSeeds();
    const CommandLine command = parseCommandLine(arguments, seeds->next());
    switch (command.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
    case CommandLine::Action::ListPresets:
        writeText(stdout, command.output);
        return 0;
    case CommandLine::Action::Fail:
        writeText(stderr, command.output + u'\n');
        return command.exitCode;
    case CommandLine::Action::WriteSet:
        break;
    }
    for (const QString& warning : command.warnings)
        writeText(stderr, warning + u'\n');

    // Fonts and PDF output need a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    // Qt is given only the program name, never the command's own options.
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);

    // A recipe or preset gives a first sheet, from which classSet makes the asked-for number of
    // sheets; --code gives the sheets themselves, in order.
    const QList<Sheet> sheets =
        command.first ? classSet(*command.first, command.sheets, *seeds) : command.codes;
    QString error;
    // A failed write prints the writer's error and exits with 1.
    if (!writeSetPdf(command.pdf, setPageLayout(), sheets, command.answers, &error)) {
        writeText(stderr, error + u'\n');
        return 1;
    }
    QString lines;
    // For two sheets this prints "1\tCODE\n2\tCODE\n", numbered from 1.
    for (int i = 0; i < sheets.size(); ++i)
        lines += QStringLiteral("%1\t%2\n").arg(i + 1).arg(sheetCode(sheets[i]));
    writeText(stdout, lines);
    return 0;
}
