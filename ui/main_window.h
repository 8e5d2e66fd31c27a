#pragma once

// The main window is the worksheet. Its controls come from tables in main_window.cpp: the top
// bar, the tab strip that chooses the mode, the question group box with the 50-slot grid, and
// the cover that slides away to reveal it. Every control's objectName is its name
// (`按钮_检查`, `标签_加减17`), so code and tests find it with findChild.
//
// Each control event is bound to one handler, a free function over the window's context
// (generate/, mark/, settings/, print/). The window is that context: it fills in the typed
// control pointers, the timers and the control identities that a handler reaches, and the
// handler reaches the worksheet state and the platform seams through it as well.

#include "app/main_context.h"

#include <QWidget>

class MainWindow final : public QWidget, public MainContext {
public:
    MainWindow(WorksheetState& state, Platform& platform);

private:
    void buildControls();
    void bindEvents();
};

// Brings the window, as its controls were created, to its working layout: the window's size,
// the tab control's size, and the cover and the group boxes over the question area.
void LayoutMainWindow(MainWindow& window);
