#pragma once

#include "record/core/progress.h"

#include <QWidget>

// The pupil's progress, drawn with QPainter under the 错题本's list: above, each day's score
// out of 50 (bars) and its 用时 in minutes (a line, its scale on the right); below, each form's
// share right over the last 30 days, the weakest first.
class ProgressPlots final : public QWidget {
public:
    explicit ProgressPlots(QWidget* parent);

    void setProgress(const QList<DayScore>& days, const QList<FormShare>& shares);
    const QList<DayScore>& days() const { return m_days; }
    const QList<FormShare>& shares() const { return m_shares; }

    // The days the upper plot shows at most, the latest.
    static constexpr int DaysShown = 60;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<DayScore> m_days; // the latest DaysShown
    QList<FormShare> m_shares;
};
