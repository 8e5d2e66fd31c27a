/*
 * Draws the progress widget. setProgress keeps at most the latest DaysShown days and every form
 * share, asks the layout for a new size and repaints. paintEvent then stacks both plots top to
 * bottom with a running y: a title, then a 0–50 score scale on the left and a minutes scale on the
 * right over five grid steps, with score bars, a minutes line and the end dates; then a second
 * title and one bar per form. sizeHint follows the same stacking, so every share row gets room.
 */
#include "ui/progress_plots.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 8;
constexpr int TitleHeight = 20;
constexpr int DaysHeight = 150; // the day plot's area, without its title and dates
constexpr int AxisWidth = 34;   // room for a scale's numbers, left and right
constexpr int ShareRow = 20;    // one form's bar
constexpr int ShareLabel = 210; // the forms' names before their bars
// Top of the score scale; a bar's height is score / MaxScore of the area's height.
constexpr int MaxScore = 50;

const QColor ScoreColour(0x4a, 0x86, 0xc8);
const QColor TimeColour(0xe0, 0x7b, 0x1a);
const QColor ShareColour(0x3d, 0xa3, 0x5d);
const QColor GridColour(0xdd, 0xdd, 0xdd);

QString dayText(const QDate& day) {
    return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
}

// A scale's top for the minutes: a round number at or above the longest.
int minutesTop(const QList<DayScore>& days) {
    // With no minutes at all, longest stays 0 and the scale tops at 5.
    double longest = 0;
    for (const DayScore& d : days)
        if (d.minutes) longest = std::max(longest, *d.minutes);
    for (int top : {5, 10, 15, 20, 30, 45, 60, 90, 120})
        if (longest <= top) return top;
    // Past 120 the top rounds up to whole hours, e.g. a longest of 130 gives ceil(130/60) = 3, so
    // 180.
    return int(std::ceil(longest / 60)) * 60;
}

} // namespace

ProgressPlots::ProgressPlots(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("图表_进步"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ProgressPlots::setProgress(const QList<DayScore>& days, const QList<FormShare>& shares) {
    // Keeps only the tail, e.g. 75 days gives mid(15), the latest 60; with fewer days the start is
    // 0 and all are kept.
    m_days = days.mid(std::max<qsizetype>(0, days.size() - DaysShown));
    m_shares = shares;
    // The height hint depends on the number of shares, so the layout must ask again.
    updateGeometry();
    update();
}

QSize ProgressPlots::sizeHint() const {
    // At least one row, so the "no sheets" message still has room.
    const int shareRows = std::max<int>(1, int(m_shares.size()));
    return QSize(600, 3 * Margin + 3 * TitleHeight + DaysHeight + shareRows * ShareRow);
}

void ProgressPlots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const QColor text = palette().color(QPalette::Text);
    int y = Margin;

    // Each day's score and 用时.
    p.setPen(text);
    p.drawText(QRect(Margin, y, width() - 2 * Margin, TitleHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("每天的成绩（满分 50，第一次检查）和用时（分钟）"));
    y += TitleHeight;
    const QRect area(Margin + AxisWidth, y, width() - 2 * (Margin + AxisWidth), DaysHeight);
    const int top = minutesTop(m_days);
    for (int step = 0; step <= 5; ++step) {
        // Five equal steps in whole pixels; with a height of 150 each step is 30. The left labels
        // read 0, 10 … 50, and the right ones step*top/5 in integers, e.g. a top of 45 gives 0, 9,
        // 18 … 45.
        const int lineY = area.bottom() - step * area.height() / 5;
        p.setPen(GridColour);
        p.drawLine(area.left(), lineY, area.right(), lineY);
        p.setPen(ScoreColour);
        p.drawText(QRect(Margin, lineY - 8, AxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(step * MaxScore / 5));
        p.setPen(TimeColour);
        p.drawText(QRect(area.right() + 4, lineY - 8, AxisWidth - 4, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(step * top / 5));
    }
    if (m_days.isEmpty()) {
        p.setPen(text);
        p.drawText(area, Qt::AlignCenter, QStringLiteral("还没有检查过的卷子"));
    } else {
        // Each day gets an equal slot, and its bar is 70% of it but never under one pixel; e.g.
        // 516 pixels over 60 days gives slots of 8.6 and bars of about 6.
        const double slot = double(area.width()) / m_days.size();
        const double bar = std::max(1.0, slot * 0.7);
        QPainterPath minutes;
        bool drawing = false;
        for (qsizetype i = 0; i < m_days.size(); ++i) {
            const DayScore& d = m_days[i];
            const double x = area.left() + slot * (double(i) + 0.5);
            const double height = area.height() * d.score / MaxScore;
            p.fillRect(QRectF(x - bar / 2, area.bottom() - height, bar, height), ScoreColour);
            // A day without minutes breaks the line; the next timed day starts a new piece with
            // moveTo.
            if (!d.minutes) {
                drawing = false;
                continue;
            }
            // Clamped to the scale's top, so the line cannot leave the area.
            const double timeY =
                area.bottom() - area.height() * std::min(*d.minutes, double(top)) / top;
            if (drawing)
                minutes.lineTo(x, timeY);
            else
                minutes.moveTo(x, timeY);
            drawing = true;
        }
        p.setPen(QPen(TimeColour, 2));
        p.drawPath(minutes);
        p.setPen(text);
        const QRect dates(area.left(), area.bottom() + 2, area.width(), TitleHeight);
        p.drawText(dates, Qt::AlignLeft | Qt::AlignTop, dayText(m_days.first().day));
        // The last date only appears when it differs from the first, so a single day is not
        // written twice.
        if (m_days.size() > 1)
            p.drawText(dates, Qt::AlignRight | Qt::AlignTop, dayText(m_days.last().day));
    }
    // Moves past the row of dates under the area.
    y = area.bottom() + TitleHeight + Margin;

    // Each form's share right.
    p.setPen(text);
    p.drawText(QRect(Margin, y, width() - 2 * Margin, TitleHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("近 %1 天各题型的正确率").arg(ShareDays));
    y += TitleHeight;
    if (m_shares.isEmpty()) {
        p.drawText(QRect(Margin, y, width() - 2 * Margin, ShareRow), Qt::AlignCenter,
                   QStringLiteral("近 %1 天没有检查过的卷子").arg(ShareDays));
        // Nothing is drawn after the message.
        return;
    }
    const int barLeft = Margin + ShareLabel;
    // The last 48 pixels hold the percentage after each bar.
    const int barWidth = width() - barLeft - Margin - 48;
    for (const FormShare& share : m_shares) {
        const QRect label(Margin, y, ShareLabel - 6, ShareRow);
        p.setPen(text);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                   metrics.elidedText(share.form.isEmpty() ? QStringLiteral("其他") : share.form,
                                      Qt::ElideMiddle, label.width()));
        // A form with nothing answered counts as 0 rather than dividing by zero; 7 right of 9
        // gives 0.78, shown as 78%.
        const double part = share.answered > 0 ? double(share.right) / share.answered : 0;
        const QRect whole(barLeft, y + 3, barWidth, ShareRow - 6);
        p.fillRect(whole, GridColour);
        p.fillRect(QRectF(whole.left(), whole.top(), whole.width() * part, whole.height()),
                   ShareColour);
        p.drawText(QRect(whole.right() + 6, y, 44, ShareRow), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1%").arg(std::lround(part * 100)));
        y += ShareRow;
    }
}
