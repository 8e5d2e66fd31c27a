/*
 * Builds the main window's context and holds small helpers over its controls and timers. The
 * context's timer hands freed memory back after a quiet spell. setPeriod and period treat a
 * timer's running period as its whole state: 0 means stopped.
 */
#include "app/main_context.h"

#include "app/platform.h"

#include <QLineEdit>
#include <QTabWidget>

MainContext::MainContext(WorksheetState& worksheetState, Platform& platformSeams,
                         WindowCalls& window)
    : state(worksheetState), platform(platformSeams), calls(window),
      record(platformSeams.recordDir) {
    // Single-shot: each start calls returnFreedMemory once, after MemoryReleaseDelayMs; restarting
    // before then pushes the call back.
    memoryRelease.setSingleShot(true);
    memoryRelease.setInterval(MemoryReleaseDelayMs);
    memoryRelease.callOnTimeout(&memoryRelease, returnFreedMemory);
}

std::optional<OperationMode> MainContext::currentMode() const {
    // No tab selected (-1), or an index past the six tabs, gives no mode.
    return modeAtTab(controls.modeTabs->currentIndex());
}

void setPeriod(QTimer& timer, int milliseconds) {
    if (milliseconds > 0)
        timer.start(milliseconds);
    else
        timer.stop();
}

int period(const QTimer& timer) {
    // A stopped timer reads as 0 whatever interval it kept, matching setPeriod.
    return timer.isActive() ? timer.interval() : 0;
}

RangeReadings currentRange(const MainContext& window) {
    return readRange(window.controls.rangeMax->text(), window.controls.rangeMin->text());
}
