#include "app/run.h"

#include "app/worksheet_state.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QScopeGuard>

int runVevuzov(WorksheetState& state, Platform& platform) {
    InitWorksheetState(state);
    const auto release = qScopeGuard([&state] { ReleaseWorksheetState(state); });
    MainWindow window(state, platform);
    window.show();
    return QApplication::exec();
}
