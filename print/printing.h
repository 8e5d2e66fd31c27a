#pragma once

#include "print/core/page_options.h"

#include <QList>
#include <QtPlugin>

class MainContext;
class QByteArray;
class QPrinter;
class QString;
class QWidget;
struct Sheet;

// What only printing needs: the print window and its handlers, the print dialog, the print job,
// the page painter and the set writer, over Qt Print Support. They live in a module of their
// own (vevuzov_print) that is loaded the first time the user prints or the command line writes a
// set, so start-up neither loads Qt Print Support nor maps the print code.
class Printing {
public:
    virtual ~Printing() = default;
    // Opens the print window over the main window, showing this snapshot, and returns when it
    // has closed.
    virtual void openPrintWindow(MainContext& owner, const QByteArray& snapshot) = 0;
    // The system's print dialog over parent; false when the user cancels.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // The sheets and, when keys is set, their keys as a PDF file on A4, written whole or not at
    // all; on failure error gets a one-line reason in Chinese.
    virtual bool writeSetPdf(const QString& path, const QList<Sheet>& sheets, bool keys,
                             const PageOptions& options, QString* error) = 0;
    // The same pages as PNG pictures PREFIX-1.png …, A4 at dpi, each file written whole.
    virtual bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                             const PageOptions& options, QString* error) = 0;
};

#define Printing_iid "org.vevuzov.Printing/2.0"
Q_DECLARE_INTERFACE(Printing, Printing_iid)
