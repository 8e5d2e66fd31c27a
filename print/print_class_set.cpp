#include "print/print_class_set.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "print/page_set.h"
#include "print/print_job.h"

#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace {

// The sheets, set up on a printer the user chooses, in one job; a failure is reported.
void printSheets(PrintContext& window, const QList<Sheet>& sheets, bool keys) {
    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!window.platform.printDialogs->setUpPrinter(printer, window.printWindow)) return;

    const int pages = int(sheets.size()) * (keys ? 2 : 1);
    std::unique_ptr<QProgressDialog> dialog;
    if (pages > FewPages) {
        dialog =
            std::make_unique<QProgressDialog>(QStringLiteral("正在打印练习卷……"),
                                              QStringLiteral("取消"), 0, pages, window.printWindow);
        dialog->setWindowTitle(QStringLiteral("打印练习卷"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
    }
    bool cancelled = false;
    const PageProgress progress = [&](int done) {
        if (!dialog) return true;
        dialog->setValue(done);
        cancelled = dialog->wasCanceled();
        return !cancelled;
    };

    QString noFont;
    const bool printed = runPrintJob(printer, [&](QPagedPaintDevice& device) {
        return paintSet(device, sheets, keys, progress, &noFont);
    });
    dialog.reset();
    if (!printed && !cancelled) reportPrintFailure(window, printer, noFont);
}

} // namespace

void PrintClassSet(PrintContext& window, int count, bool keys, SheetLayout layout) {
    std::optional<Sheet> onScreen = window.owner.state.sheet;
    if (!onScreen || !layoutProblem(*onScreen, layout).isEmpty()) return;
    onScreen->layout = layout;
    printSheets(window, classSet(*onScreen, count, *window.platform.seeds), keys);
}

QString verticalProblem(const PrintContext& window) {
    const std::optional<Sheet>& onScreen = window.owner.state.sheet;
    if (!onScreen) return QStringLiteral("请先出题。");
    return layoutProblem(*onScreen, SheetLayout::Vertical);
}

SheetLayout preferredLayout(const PrintContext& window) {
    const std::optional<Sheet>& onScreen = window.owner.state.sheet;
    if (!onScreen || onScreen->preset < 0 || onScreen->preset >= presets().size())
        return SheetLayout::AsPresented;
    const SheetLayout layout = presets()[onScreen->preset].layout;
    return layoutProblem(*onScreen, layout).isEmpty() ? layout : SheetLayout::AsPresented;
}

void PrintVerticalSheet(PrintContext& window) {
    std::optional<Sheet> onScreen = window.owner.state.sheet;
    if (!onScreen || !verticalProblem(window).isEmpty()) return;
    onScreen->layout = SheetLayout::Vertical;
    printSheets(window, {*onScreen}, true);
}
