#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class PrintContext;
class QPagedPaintDevice;
struct Sheet;

// Told how many pages are done before each page is drawn; answers false to stop the job.
using PageProgress = std::function<bool(int pagesDone)>;

// Sets of more pages than this show their progress, with a button to cancel.
inline constexpr int FewPages = 6;

// The date that heads an answer key: today, written out in Chinese.
QString keyDate();

// The sheets and, when keys is set, their answer keys in one job on a device already set up:
// every worksheet page first, then every key in the same order, headed with its sheet's number
// and code. False when the job did not start, failed or was stopped by progress.
bool paintSet(QPagedPaintDevice& device, const QList<Sheet>& sheets, bool keys,
              const PageProgress& progress = {});

// A4 portrait with the margins of Qt's PDF output, for sets written to a file.
QPageLayout setPageLayout();

// The set as a PDF file, written whole or not at all: when the job fails or is stopped no file is
// created and an existing file is left as it was. On failure error (if given) gets a one-line
// reason in Chinese; a stop leaves it empty.
bool writeSetPdf(const QString& path, const QPageLayout& layout, const QList<Sheet>& sheets,
                 bool keys, QString* error = nullptr, const PageProgress& progress = {});

// Click of the print window's 按钮_打印练习卷, once its dialog has asked for count sheets and
// whether to add the keys: lets the user choose a printer, then prints the set, whose first
// sheet is the one on screen, in one job. A cancelled set prints nothing; a job that fails is
// reported.
void PrintClassSet(PrintContext& window, int count, bool keys);
