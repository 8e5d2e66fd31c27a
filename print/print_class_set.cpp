/*
 * Prints the print window's class sets and vertical sheets, or saves a class set as PNG files,
 * always starting from the sheet on screen. setOf copies that sheet, checks the layout asked for
 * and lets classSet make count sheets from the platform's seeds. printSheets first asks for a
 * printer, then lays out the papers and runs paintPapers inside runPrintJob, showing a
 * window-modal progress dialog for sets longer than FewPages. SaveClassSetPictures checks every
 * target path before writeSetPng writes any. verticalProblem and preferredLayout decide which
 * layouts the sheet on screen allows.
 */
#include "print/print_class_set.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "base/core/output_target.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "print/core/print_failure.h"
#include "print/core/sheet_page.h"
#include "print/page_choices.h"
#include "print/page_set.h"
#include "print/print_job.h"
#include "record/record_store.h"
#include "settings/core/own_presets.h"

#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace {

// The sheets of the set, the one on screen first, set out as asked; none when they cannot be.
QList<Sheet> setOf(PrintContext& window, int count, SheetLayout layout) {
    // A copy, so setting its layout leaves the sheet on screen as it is.
    std::optional<Sheet> onScreen = window.owner.state.sheet;
    // An empty list means nothing to print; both callers stop on it without a message.
    if (!onScreen || !layoutProblem(*onScreen, layout).isEmpty()) return {};
    onScreen->layout = layout;
    return classSet(*onScreen, count, *window.platform.seeds);
}

// The sheets, set up on a printer the user chooses, in one job; a failure is reported.
void printSheets(PrintContext& window, const QList<Sheet>& sheets, bool keys,
                 const PageOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!window.platform.printDialogs->setUpPrinter(printer, window.printWindow)) return;

    // Laid out only after the printer dialog is accepted, so cancelling it costs no layout work.
    const QList<PaperPage> papers = setPapers(sheets, keys, keyDate(), options);
    const int pages = int(papers.size());
    std::unique_ptr<QProgressDialog> dialog;
    // A set of 7 pages shows the dialog and one of 6 does not; without a dialog progress always
    // answers true.
    if (pages > FewPages) {
        dialog =
            std::make_unique<QProgressDialog>(QStringLiteral("正在打印练习卷……"),
                                              QStringLiteral("取消"), 0, pages, window.printWindow);
        dialog->setWindowTitle(QStringLiteral("打印练习卷"));
        dialog->setWindowModality(Qt::WindowModal);
        // Shown at once, without the dialog's usual delay before it appears.
        dialog->setMinimumDuration(0);
    }
    bool cancelled = false;
    // Moves the bar to the pages done and reads the cancel button before each page; cancelled is
    // kept so that a stop is not reported as a failure.
    const PageProgress progress = [&](int done) {
        if (!dialog) return true;
        dialog->setValue(done);
        cancelled = dialog->wasCanceled();
        return !cancelled;
    };

    // Receives the font reason from paintPapers; when it stays empty, reportPrintFailure uses its
    // own text naming the file or printer.
    QString noFont;
    const bool printed = runPrintJob(printer, [&](QPagedPaintDevice& device) {
        return paintPapers(device, papers, progress, &noFont);
    });
    // Closed before any warning, so the progress dialog is gone when the warning box shows.
    dialog.reset();
    if (!printed && !cancelled) reportPrintFailure(window, printer, noFont);
}

} // namespace

void PrintClassSet(PrintContext& window, int count, bool keys, SheetLayout layout,
                   const PageOptions& pages) {
    const QList<Sheet> sheets = setOf(window, count, layout);
    if (!sheets.isEmpty()) printSheets(window, sheets, keys, pages);
}

void SaveClassSetPictures(PrintContext& window, int count, bool keys, SheetLayout layout,
                          const PageOptions& pages) {
    const QList<Sheet> sheets = setOf(window, count, layout);
    if (sheets.isEmpty()) return;
    const QString path = window.platform.asking->fileToSave(
        window.printWindow, QStringLiteral("保存为图片"), QStringLiteral("练习卷.png"));
    if (path.isEmpty()) return;
    // A ".png" ending in any case is dropped, so "练习卷.PNG" gives the prefix "练习卷".
    const QString prefix =
        path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? path.chopped(4) : path;
    // Laid out here only to count the pictures, so no date is given.
    const int pictures = int(setPapers(sheets, keys, QString(), pages).size());
    QString problem;
    // Each target is checked in turn until one is refused, against the record directory and the
    // program's own data file names.
    for (const QString& picture : pngPaths(prefix, pictures))
        if (problem.isEmpty())
            problem = outputTargetProblem(picture, window.platform.recordDir,
                                          {RecordStore::FileName, OwnPresetFile::FileName});
    // A write that fails without a reason still gets a general failure text naming the chosen
    // path.
    if (problem.isEmpty() && !writeSetPng(prefix, DefaultPngDpi, sheets, keys, pages, &problem))
        if (problem.isEmpty()) problem = printFailureText(path, QString());
    if (!problem.isEmpty())
        window.platform.messages->warning(window.printWindow, PrintFailure::Title, problem);
}

QString verticalProblem(const PrintContext& window) {
    const std::optional<Sheet>& onScreen = window.owner.state.sheet;
    if (!onScreen) return QStringLiteral("请先出题。");
    return layoutProblem(*onScreen, SheetLayout::Vertical);
}

SheetLayout preferredLayout(const PrintContext& window) {
    const std::optional<Sheet>& onScreen = window.owner.state.sheet;
    // A negative preset, or one past the end of presets(), falls back to the layout on screen.
    if (!onScreen || onScreen->preset < 0 || onScreen->preset >= presets().size())
        return SheetLayout::AsPresented;
    const SheetLayout layout = presets()[onScreen->preset].layout;
    // The preset's layout only when the sheet allows it; otherwise the layout on screen.
    return layoutProblem(*onScreen, layout).isEmpty() ? layout : SheetLayout::AsPresented;
}

void PrintVerticalSheet(PrintContext& window) {
    std::optional<Sheet> onScreen = window.owner.state.sheet;
    // Checked again here, so a sheet that cannot be vertical prints nothing and shows no message.
    if (!onScreen || !verticalProblem(window).isEmpty()) return;
    onScreen->layout = SheetLayout::Vertical;
    printSheets(window, {*onScreen}, true, RememberedPages(window));
}
