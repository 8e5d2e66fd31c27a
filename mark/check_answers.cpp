#include "mark/check_answers.h"

#include "ui/main_window.h"

void CheckAnswers(MainWindow& window) {
    Q_UNUSED(window);
}
void PlayResultSound(MainWindow& window) {
    Q_UNUSED(window);
}
