#include "settings/settings_handlers.h"

#include "ui/main_window.h"

void SwitchMode(MainWindow& window) {
    Q_UNUSED(window);
}
void ValidateRange(MainWindow& window, const QLineEdit& otherBox) {
    Q_UNUSED(window);
    Q_UNUSED(otherBox);
}
void BlinkRangeFrames(MainWindow& window) {
    Q_UNUSED(window);
}
void AdvanceCover(MainWindow& window) {
    Q_UNUSED(window);
}
void RevealCheckButton(MainWindow& window) {
    Q_UNUSED(window);
}
