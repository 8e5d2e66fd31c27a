#include "app/platform.h"
#include "app/run.h"
#include "app/worksheet_state.h"
#include "cli/command_line_run.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Any argument at all is for the command line, which writes sets without a window.
    if (argc > 1) return runCommandLine(argc, argv);
    QApplication application(argc, argv);
    // Names the user's data directory of an installed program, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("vevuzov"));
    // Desktops match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vevuzov.vevuzov"));
    Platform platform = realPlatform();
    WorksheetState state;
    return runVevuzov(state, platform);
}
