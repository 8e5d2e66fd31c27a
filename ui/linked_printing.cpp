/*
 * Forwards each Printing call to the print module's free functions or to a Qt dialog, and
 * makeLinkedPrinting returns a new instance that the caller owns.
 */
#include "ui/linked_printing.h"

#include "print/page_set.h"
#include "print/printing.h"
#include "ui/print_window.h"

#include <QPrintDialog>

namespace {

class LinkedPrinting final : public Printing {
public:
    void openPrintWindow(MainContext& owner, const QByteArray& snapshot) override {
        PrintWindow preview(owner, snapshot);
        // exec blocks until the preview window closes.
        preview.exec();
    }
    bool choosePrinter(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    bool writeSetPdf(const QString& path, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        // The leading :: reaches the print module's free function, which the member of the same
        // name would otherwise hide.
        return ::writeSetPdf(path, setPageLayout(), sheets, keys, error, {}, options);
    }
    bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        return ::writeSetPng(prefix, dpi, sheets, keys, options, error);
    }
};

} // namespace

std::unique_ptr<Printing> makeLinkedPrinting() {
    return std::make_unique<LinkedPrinting>();
}
