#pragma once

#include "record/core/check_record.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <optional>

// How a pupil is getting on, shaped for the 错题本's plots. Only first attempts count: a sheet's
// score is its first check, and a sheet corrected and checked again would show the corrections,
// not the pupil.

// One day with at least one sheet checked for the first time.
struct DayScore {
    QDate day; // in the pupil's own time
    int sheets = 0;
    double score = 0;              // right answers out of 50, the mean of the day's sheets
    std::optional<double> minutes; // 用时, the mean of the day's sheets that were timed
    friend bool operator==(const DayScore&, const DayScore&) = default;
};

// The days, oldest first, of checks given oldest first.
QList<DayScore> scoreByDay(const QList<CheckRecord>& checks, const QTimeZone& zone);

// One form's answers over the last days: the recipe in words, as the 错题本 groups them.
struct FormShare {
    QString form;
    int right = 0;
    int answered = 0;
    friend bool operator==(const FormShare&, const FormShare&) = default;
};

inline constexpr int ShareDays = 30;

// Every form answered in the ShareDays days up to now, the weakest share first (then the form
// answered most, then by name).
QList<FormShare> shareByForm(const QList<CheckRecord>& checks, const QDateTime& now);

// Both made a check at a time, oldest first, so that a record of any size is never held whole.
class ProgressMaker {
public:
    ProgressMaker(const QTimeZone& zone, const QDateTime& now);
    void add(const CheckRecord& check);
    QList<DayScore> days() const;
    QList<FormShare> shares() const;

private:
    struct Day {
        int sheets = 0;
        qint64 right = 0;
        qint64 milliseconds = 0;
        int timed = 0;
    };
    QTimeZone m_zone;
    QDateTime m_now;
    QDateTime m_shareFrom;
    QMap<QDate, Day> m_days;
    QHash<QString, qsizetype> m_shareOf;
    QList<FormShare> m_shares;
};
