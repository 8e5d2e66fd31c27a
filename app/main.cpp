#include "app/platform.h"
#include "app/run.h"
#include "app/worksheet_state.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Names the user's data directory of an installed program, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("vevuzov"));
    // Desktops match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vevuzov.vevuzov"));
    Platform platform = realPlatform();
    WorksheetState state;
    return runVevuzov(state, platform);
}
