/*
 * ProgressMaker takes first-attempt checks one at a time and keeps two running tallies. Per day in
 * the maker's zone it counts sheets, right answers and the milliseconds of timed sheets. Per
 * recipe it counts right and answered questions of checks inside the share window. days() turns
 * the day tallies into means in date order, and shares() returns a sorted copy of the recipe
 * tallies.
 */
#include "record/core/progress.h"

#include <QHash>
#include <QMap>

#include <algorithm>

ProgressMaker::ProgressMaker(const QTimeZone& zone, const QDateTime& now)
    : m_zone(zone), m_now(now), m_shareFrom(now.addDays(-ShareDays)) {}

void ProgressMaker::add(const CheckRecord& check) {
    if (check.attempt != 1) return;
    Day& d = m_days[check.checkedAt.toTimeZone(m_zone).date()];
    ++d.sheets;
    d.right += rightCount(check);
    if (check.milliseconds) {
        d.milliseconds += *check.milliseconds;
        ++d.timed;
    }
    // The share window is (now − ShareDays days, now]: a check before it or after now still counts
    // for its day, but not for a share.
    if (check.checkedAt <= m_shareFrom || check.checkedAt > m_now) return;
    auto place = m_shareOf.constFind(check.recipe);
    // m_shareOf gives each recipe's index in m_shares, so a recipe met again adds to its one
    // entry.
    if (place == m_shareOf.constEnd()) {
        place = m_shareOf.insert(check.recipe, m_shares.size());
        m_shares.append({check.recipe, 0, 0});
    }
    FormShare& share = m_shares[*place];
    share.right += rightCount(check);
    share.answered += int(check.answers.size());
}

QList<DayScore> ProgressMaker::days() const {
    QList<DayScore> scores;
    scores.reserve(m_days.size());
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it) {
        const Day& d = *it;
        // A Day exists only once add has counted a sheet into it, so sheets is at least 1; sheets
        // of 47 and 49 right give 48.
        DayScore score{it.key(), d.sheets, double(d.right) / d.sheets, std::nullopt};
        // Only timed sheets enter this mean: two sheets, one timed at 600000 ms, give 10 minutes,
        // not 5.
        if (d.timed > 0) score.minutes = double(d.milliseconds) / d.timed / 60000.0;
        scores.append(score);
    }
    return scores;
}

QList<DayScore> scoreByDay(const QList<CheckRecord>& checks, const QTimeZone& zone) {
    ProgressMaker maker(zone, QDateTime());
    for (const CheckRecord& check : checks)
        maker.add(check);
    return maker.days();
}

QList<FormShare> shareByForm(const QList<CheckRecord>& checks, const QDateTime& now) {
    ProgressMaker maker(QTimeZone::utc(), now);
    for (const CheckRecord& check : checks)
        maker.add(check);
    return maker.shares();
}

QList<FormShare> ProgressMaker::shares() const {
    QList<FormShare> shares = m_shares;
    std::sort(shares.begin(), shares.end(), [](const FormShare& a, const FormShare& b) {
        // a.right / a.answered < b.right / b.answered, without dividing.
        const qint64 left = qint64(a.right) * b.answered;
        // With 3 of 4 against 5 of 8, left is 24 and right 20, so the 5 of 8 comes first; qint64
        // keeps the products from overflowing.
        const qint64 right = qint64(b.right) * a.answered;
        if (left != right) return left < right;
        // With equal shares, such as 1 of 2 against 2 of 4, the form answered more comes first.
        if (a.answered != b.answered) return a.answered > b.answered;
        return a.form < b.form;
    });
    return shares;
}
