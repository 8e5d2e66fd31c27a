#include "record/core/progress.h"

#include <QHash>
#include <QMap>

#include <algorithm>

QList<DayScore> scoreByDay(const QList<CheckRecord>& checks, const QTimeZone& zone) {
    struct Day {
        int sheets = 0;
        qint64 right = 0;
        qint64 milliseconds = 0;
        int timed = 0;
    };
    QMap<QDate, Day> days;
    for (const CheckRecord& check : checks) {
        if (check.attempt != 1) continue;
        Day& d = days[check.checkedAt.toTimeZone(zone).date()];
        ++d.sheets;
        d.right += rightCount(check);
        if (check.milliseconds) {
            d.milliseconds += *check.milliseconds;
            ++d.timed;
        }
    }
    QList<DayScore> scores;
    scores.reserve(days.size());
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const Day& d = *it;
        DayScore score{it.key(), d.sheets, double(d.right) / d.sheets, std::nullopt};
        if (d.timed > 0) score.minutes = double(d.milliseconds) / d.timed / 60000.0;
        scores.append(score);
    }
    return scores;
}

QList<FormShare> shareByForm(const QList<CheckRecord>& checks, const QDateTime& now) {
    const QDateTime from = now.addDays(-ShareDays);
    QHash<QString, qsizetype> placeOf;
    QList<FormShare> shares;
    for (const CheckRecord& check : checks) {
        if (check.attempt != 1 || check.checkedAt <= from || check.checkedAt > now) continue;
        auto place = placeOf.constFind(check.recipe);
        if (place == placeOf.constEnd()) {
            place = placeOf.insert(check.recipe, shares.size());
            shares.append({check.recipe, 0, 0});
        }
        FormShare& share = shares[*place];
        share.right += rightCount(check);
        share.answered += int(check.answers.size());
    }
    std::sort(shares.begin(), shares.end(), [](const FormShare& a, const FormShare& b) {
        // a.right / a.answered < b.right / b.answered, without dividing.
        const qint64 left = qint64(a.right) * b.answered;
        const qint64 right = qint64(b.right) * a.answered;
        if (left != right) return left < right;
        if (a.answered != b.answered) return a.answered > b.answered;
        return a.form < b.form;
    });
    return shares;
}
