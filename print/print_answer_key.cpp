#include "print/print_answer_key.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "generate/core/sheet_code.h"
#include "print/core/print_failure.h"
#include "print/core/sheet_page.h"
#include "print/page_choices.h"
#include "print/page_painter.h"
#include "print/page_set.h"
#include "print/print_job.h"

#include <QPrinter>

#include <algorithm>

void PrintAnswerKey(PrintContext& preview) {
    // The sheet on screen: its own mode (the tab may have changed while its reveal went on) and
    // its questions, from the data that made the labels. Before the first worksheet the labels
    // are empty, and so is the key.
    const MainContext& main = preview.owner;
    const std::optional<Sheet>& sheet = main.state.sheet;
    const auto mode = sheet ? std::optional(sheet->recipe.mode) : main.currentMode();
    if (!mode) return;
    // Set out as the teacher chose for the class set: the title, and as many a page; a key on
    // its own has its paper to itself.
    PageOptions options = RememberedPages(preview);
    options.perPage = std::min(options.perPage, DefaultPerPage);
    const QList<SheetPage> pages = sheet ? keyPages(*sheet, 0, keyDate(), options)
                                         : QList<SheetPage>{emptyKeyPage(*mode, keyDate())};

    // A fresh printer: the page is set up for text, apart from the worksheet picture's job.
    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!preview.platform.printDialogs->setUpPrinter(printer, preview.printWindow)) return;

    bool hasFont = true;
    const bool printed = runPrintJob(printer, [&](QPagedPaintDevice& device) {
        PagePainter painter(device);
        hasFont = painter.hasFont();
        for (const SheetPage& page : pages)
            painter.draw(page);
        return painter.end();
    });
    if (!printed)
        reportPrintFailure(preview, printer, hasFont ? QString() : PrintFailure::NoCjkFont);
}
