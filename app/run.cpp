/*
 * Runs the program once: Qt's own texts turn Chinese, the worksheet state is set up, the main
 * window shows, and the event loop runs until it ends.
 */
#include "app/run.h"

#include "app/worksheet_state.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

bool LoadQtChineseTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

int runVevuzov(WorksheetState& state, Platform& platform) {
    LoadQtChineseTranslations();
    InitWorksheetState(state);
    // Declared before the window, so the state is released only after the window has been
    // destroyed, even when exec throws.
    const auto release = qScopeGuard([&state] { ReleaseWorksheetState(state); });
    MainWindow window(state, platform);
    window.show();
    return QApplication::exec();
}
