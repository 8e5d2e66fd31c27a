#include "print/answer_page.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "print/class_set.h"
#include "print/page_painter.h"
#include "print/print_preview.h"
#include "print/core/sheet_page.h"

#include <QLabel>
#include <QPrinter>

void PrintAnswerKey(PrintContext& preview) {
    // A fresh printer: the page is set up for text, apart from the worksheet picture's job.
    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!preview.platform.printDialogs->setUpPrinter(printer, preview.printWindow)) return;

    // The questions as the labels show them, whatever made them.
    const MainContext& main = preview.owner;
    QuestionTexts texts;
    for (int k = 0; k < OperandCount; ++k)
        texts.operands[size_t(k)] = main.text(mainControl(ControlId::operandLabel(k + 1)));
    for (int q = 0; q < SlotCount; ++q)
        texts.operators[size_t(q)] = main.text(mainControl(ControlId::operatorLabel(q + 1)));
    // The sheet's own mode: the tab may have changed while its reveal went on.
    const std::optional<Sheet>& sheet = main.state.sheet;
    const auto mode = sheet ? std::optional(sheet->mode) : main.currentMode();
    if (!mode) return;

    PagePainter painter(printer);
    painter.draw(keyPage(*mode, texts, sheet, 0, keyDate()));
    if (!painter.end()) ReportPrintFailure(preview, printer);
}
