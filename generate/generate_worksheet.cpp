#include "generate/generate_worksheet.h"

#include "ui/main_window.h"

void GenerateWorksheet(MainWindow& window) {
    Q_UNUSED(window);
}
