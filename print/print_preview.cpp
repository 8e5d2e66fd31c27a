#include "print/print_preview.h"

#include "ui/main_window.h"

void OpenPrintPreview(MainWindow& window) {
    Q_UNUSED(window);
}
