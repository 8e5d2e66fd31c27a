// A class set of 200 sheets with their 200 keys (400 pages) written to a PDF, beside the floor:
// a plain QPdfWriter drawing the same 52 lines of text and 50 boxes a page with drawText. The
// same set as 竖式 (long division, each key worked step by step) is timed against the same
// floor. They run in turn, round after round, so all meet the same load on a busy machine; the
// figures are the medians, the time as a ratio to the floor's and the size in KB a page, fonts
// included.
// usage: bench_class_set [ROUNDS]   (default 7)

#include "app/cjk_font.h"
#include "base/core/readings.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "print/core/sheet_page.h"
#include "print/page_set.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Sheets = 200;

// The lines of one page as the floor writes them: a title, one header line, 50 questions.
QStringList floorLines(const SheetPage& page) {
    QStringList lines{page.title, page.rangeText + QStringLiteral("　") + page.codeText};
    for (const PageQuestion& q : page.questions)
        lines << QStringLiteral("%1%2 %3 %4 = %5").arg(q.number, q.left, q.sign, q.right, q.answer);
    return lines;
}

qint64 writeFloor(const QString& path, const QList<SheetPage>& pages) {
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setPageLayout(setPageLayout());
    QPainter painter(&writer);
    // Tenths of a millimetre, and text 5 mm tall.
    painter.scale(writer.logicalDpiX() / 254.0, writer.logicalDpiY() / 254.0);
    // A plain font of the one face the pages are set in.
    QFont font(QRawFont::fromFont(cjkFont(50), QFontDatabase::SimplifiedChinese).familyName());
    font.setPixelSize(50);
    painter.setFont(font);
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) writer.newPage();
        const QStringList lines = floorLines(pages[p]);
        for (int i = 0; i < lines.size(); ++i) {
            const int row = i < 2 ? i : 2 + (i - 2) / 4;
            const int column = i < 2 ? 0 : (i - 2) % 4;
            painter.drawText(QPointF(60 + column * 470, 120 + row * 190), lines[i]);
            if (i >= 2) painter.drawRect(QRectF(60 + column * 470 + 280, 60 + row * 190, 140, 100));
        }
    }
    painter.end();
    return timer.nsecsElapsed();
}

qint64 writeSet(const QString& path, const Sheet& first) {
    QElapsedTimer timer;
    timer.start();
    const auto seeds = makeSeedSequence(2);
    if (!writeSetPdf(path, setPageLayout(), classSet(first, Sheets, *seeds), true)) return -1;
    return timer.nsecsElapsed();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    const Sheet first = *makeSheet({OperationMode::Division, 100, 9, {}}, 1).sheet;
    Sheet vertical = *makeSheet({OperationMode::Division, 999, 9, {}}, 1).sheet;
    vertical.layout = SheetLayout::Vertical;
    const auto seeds = makeSeedSequence(2);
    QList<SheetPage> pages;
    const QList<Sheet> sheets = classSet(first, Sheets, *seeds);
    for (const Sheet& sheet : sheets)
        pages << worksheetPage(sheet);
    for (int i = 0; i < sheets.size(); ++i)
        pages << keyPage(sheets[i], i + 1, QDate::currentDate().toString());

    QTemporaryDir dir;
    const QString floorPdf = dir.filePath(QStringLiteral("floor.pdf"));
    const QString setPdf = dir.filePath(QStringLiteral("set.pdf"));
    const QString verticalPdf = dir.filePath(QStringLiteral("vertical.pdf"));
    std::vector<double> floorMs, setMs, verticalMs;
    for (int round = 0; round < rounds; ++round) {
        floorMs.push_back(writeFloor(floorPdf, pages) / 1e6);
        const qint64 set = writeSet(setPdf, first);
        if (set < 0) {
            std::fprintf(stderr, "the set could not be written\n");
            return 1;
        }
        setMs.push_back(set / 1e6);
        const qint64 laidOut = writeSet(verticalPdf, vertical);
        if (laidOut < 0) {
            std::fprintf(stderr, "the 竖式 set could not be written\n");
            return 1;
        }
        verticalMs.push_back(laidOut / 1e6);
    }
    const double pageCount = pages.size();
    const double floorKb = QFileInfo(floorPdf).size() / 1024.0 / pageCount;
    const double setKb = QFileInfo(setPdf).size() / 1024.0 / pageCount;
    const double verticalKb = QFileInfo(verticalPdf).size() / 1024.0 / pageCount;
    std::printf("%d pages, median of %d rounds\n", int(pageCount), rounds);
    std::printf("floor (drawText)  %8.1f ms  %5.2f ms a page  %5.2f KB a page\n", median(floorMs),
                median(floorMs) / pageCount, floorKb);
    std::printf("class set         %8.1f ms  %5.2f ms a page  %5.2f KB a page\n", median(setMs),
                median(setMs) / pageCount, setKb);
    std::printf("time x floor      %8.2f   (goal at most 0.50)\n", median(setMs) / median(floorMs));
    std::printf("size a page       %8.2f KB (goal at most 6 KB)\n", setKb);
    std::printf("竖式 class set    %8.1f ms  %5.2f ms a page  %5.2f KB a page\n",
                median(verticalMs), median(verticalMs) / pageCount, verticalKb);
    std::printf("竖式 x floor      %8.2f   (goal at most 1.0)\n",
                median(verticalMs) / median(floorMs));
    return 0;
}
