#pragma once

// Sets of worksheet and key pages: drawn onto any paged device, or written as a PDF file. The
// print window's class set and the command line both print through here.

#include "print/core/page_options.h"

#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
struct PaperPage;
struct Sheet;

// Told how many pages are done before each page is drawn; answers false to stop the job.
using PageProgress = std::function<bool(int pagesDone)>;

// The date that heads an answer key: today, written out in Chinese.
QString keyDate();

// The sheets and, when keys is set, their answer keys in one job on a device already set up:
// every worksheet page first, then every key in the same order, headed with its sheet's number
// and code. False when the job did not start, failed or was stopped by progress; when no font
// has the pages' characters, error (if given) gets PrintFailure::NoCjkFont.
bool paintSet(QPagedPaintDevice& device, const QList<Sheet>& sheets, bool keys,
              const PageProgress& progress = {}, QString* error = nullptr,
              const PageOptions& options = {});
// Sheets of paper already set out, likewise.
bool paintPapers(QPagedPaintDevice& device, const QList<PaperPage>& papers,
                 const PageProgress& progress = {}, QString* error = nullptr);

// A4 portrait with the margins of Qt's PDF output, for sets written to a file.
QPageLayout setPageLayout();

// The set as a PDF file, written whole or not at all: when the job fails or is stopped no file is
// created and an existing file is left as it was. On failure error (if given) gets a one-line
// reason in Chinese; a stop leaves it empty.
bool writeSetPdf(const QString& path, const QPageLayout& layout, const QList<Sheet>& sheets,
                 bool keys, QString* error = nullptr, const PageProgress& progress = {},
                 const PageOptions& options = {});

// The set as PNG pictures, the same pages as its PDF, each the whole A4 paper at dpi dots per
// inch in grey (1240 × 1754 at 150). Every page is drawn before a file is written, and each file
// is written whole: when a page cannot be drawn no file is made. On failure error (if given)
// gets a one-line reason in Chinese.
bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                 const PageOptions& options, QString* error = nullptr);
