// The print module: the print code, Qt Print Support and what they bring, loaded by the program
// the first time the user prints or the command line writes a set.

#include "print/printing.h"
#include "ui/linked_printing.h"

#include <QObject>

class PrintPlugin final : public QObject, public Printing {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID Printing_iid)
    Q_INTERFACES(Printing)

public:
    void openPrintWindow(MainContext& owner, const QByteArray& snapshot) override {
        m_printing->openPrintWindow(owner, snapshot);
    }
    bool choosePrinter(QPrinter& printer, QWidget* parent) override {
        return m_printing->choosePrinter(printer, parent);
    }
    bool writeSetPdf(const QString& path, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        return m_printing->writeSetPdf(path, sheets, keys, options, error);
    }
    bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                     const PageOptions& options, QString* error) override {
        return m_printing->writeSetPng(prefix, dpi, sheets, keys, options, error);
    }

private:
    const std::unique_ptr<Printing> m_printing = makeLinkedPrinting();
};

#include "print_plugin.moc"
