#include "print/answer_page.h"

#include "app/cjk_font.h"
#include "app/platform.h"
#include "app/print_context.h"
#include "print/answer_key.h"
#include "print/print_preview.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>

namespace {

// The page is laid out in tenths of a millimetre from the printable area's top-left corner.
constexpr double UnitsPerInch = 254.0;
constexpr int Columns = 4;
constexpr int Rows = 13;
constexpr double Margin = 60;      // inside the printable area
constexpr double TitleHeight = 70; // 7 mm capitals: the mode and "答案"
constexpr double DateHeight = 42;
constexpr double QuestionHeight = 50; // 5 mm: easy to read at arm's length
constexpr double SmallestQuestionHeight = 24;
constexpr double ColumnGap = 40;

QFont pageFont(double pixelHeight) {
    return cjkFont(qMax(1, qRound(pixelHeight)));
}

// The largest font up to the reading size at which every line fits its column.
QFont questionFont(const QStringList& lines, double columnWidth) {
    double height = QuestionHeight;
    while (height > SmallestQuestionHeight) {
        const QFontMetricsF metrics(pageFont(height));
        double widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        if (widest <= columnWidth) break;
        height -= 2;
    }
    return pageFont(height);
}

} // namespace

bool PrintAnswerPage(QPrinter& printer, const QString& title, const QString& date,
                     const QStringList& lines) {
    useA4Portrait(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.scale(printer.logicalDpiX() / UnitsPerInch, printer.logicalDpiY() / UnitsPerInch);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const QRectF area(Margin, Margin, printable.width() * 10 - 2 * Margin,
                      printable.height() * 10 - 2 * Margin);

    painter.setFont(pageFont(TitleHeight));
    QRectF titleBox(area.left(), area.top(), area.width(), TitleHeight * 1.5);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(pageFont(DateHeight));
    painter.drawText(titleBox, Qt::AlignRight | Qt::AlignVCenter, date);
    const double ruleY = titleBox.bottom() + 15;
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(QPointF(area.left(), ruleY), QPointF(area.right(), ruleY));

    const double gridTop = ruleY + 40;
    const double rowHeight = (area.bottom() - gridTop) / Rows;
    const double columnWidth = (area.width() - ColumnGap * (Columns - 1)) / Columns;
    painter.setFont(questionFont(lines, columnWidth));
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF cell(area.left() + (i % Columns) * (columnWidth + ColumnGap),
                          gridTop + (i / Columns) * rowHeight, columnWidth, rowHeight);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    return finishJob(painter, printer);
}

void PrintAnswerKey(PrintContext& preview) {
    // A fresh printer: the page is set up for text, apart from the worksheet picture's job.
    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!preview.platform.printDialogs->setUpPrinter(printer, preview.printWindow)) return;

    const MainContext& sheet = preview.owner;
    const MainControls& c = sheet.controls;
    QStringList operands, operators;
    for (const QLabel* label : c.operandLabels)
        operands << label->text();
    for (const QLabel* label : c.operatorLabels)
        operators << label->text();
    // The sheet's own mode: the tab may have changed while its reveal went on.
    const auto mode = sheet.state.sheetMode ? sheet.state.sheetMode : sheet.currentMode();
    if (!mode) return;
    const bool printed = PrintAnswerPage(printer, answerKeyTitle(c.modeTabs->tabText(int(*mode))),
                                         QLocale(QLocale::Chinese, QLocale::China)
                                             .toString(QDate::currentDate(), QLocale::LongFormat),
                                         answerKeyLines(*mode, operands, operators));
    if (!printed) ReportPrintFailure(preview, printer);
}
