#include "record/core/mistake_book.h"

#include "generate/core/sheet.h"

#include <QHash>
#include <QSet>

#include <algorithm>

bool isMastered(const QList<Sighting>& sightings) {
    qsizetype lastWrong = -1;
    for (qsizetype i = 0; i < sightings.size(); ++i)
        if (!sightings[i].right) lastWrong = i;
    if (lastWrong < 0) return false;
    QSet<QString> sheets;
    for (qsizetype i = lastWrong + 1; i < sightings.size(); ++i) {
        const Sighting& s = sightings[i];
        // A check without a code is a sheet of its own.
        const QString sheet = s.sheet.isEmpty() ? QStringLiteral("#%1").arg(i) : s.sheet;
        if (!s.sheet.isEmpty() && s.sheet == sightings[lastWrong].sheet) continue;
        sheets.insert(sheet);
    }
    return sheets.size() >= 2;
}

namespace {

struct Track {
    Mistake mistake;
    QList<Sighting> sightings;
};

} // namespace

MistakeBook mistakeBook(const QList<CheckRecord>& checks) {
    QHash<QString, qsizetype> placeOf;
    QList<Track> tracks;
    for (const CheckRecord& check : checks) {
        for (const AnsweredQuestion& answer : check.answers) {
            auto place = placeOf.constFind(answer.question);
            // Only questions once answered wrong are followed at all.
            if (place == placeOf.constEnd()) {
                if (answer.right) continue;
                place = placeOf.insert(answer.question, tracks.size());
                tracks.append(Track{});
                tracks.last().mistake.question = answer.question;
            }
            Track& track = tracks[*place];
            track.sightings.append({check.sheetCode, answer.right});
            track.mistake.expected = answer.expected;
            if (!answer.right) {
                track.mistake.wrongAt.append(check.checkedAt);
                if (check.recipe != PracticeWords || track.mistake.wrongAt.size() == 1) {
                    track.mistake.form = check.recipe;
                    track.mistake.sheet = check.sheetCode;
                }
            }
        }
    }
    MistakeBook book;
    QHash<QString, qsizetype> groupOf;
    for (Track& track : tracks) {
        track.mistake.mastered = isMastered(track.sightings);
        if (track.mistake.mastered) {
            book.mastered.append(track.mistake);
            continue;
        }
        auto group = groupOf.constFind(track.mistake.form);
        if (group == groupOf.constEnd()) {
            group = groupOf.insert(track.mistake.form, book.open.size());
            book.open.append({track.mistake.form, {}});
        }
        book.open[*group].mistakes.append(track.mistake);
    }
    const auto lastWrong = [](const Mistake& m) { return m.wrongAt.last(); };
    for (MistakeGroup& group : book.open)
        std::stable_sort(group.mistakes.begin(), group.mistakes.end(),
                         [&](const Mistake& a, const Mistake& b) {
                             if (a.wrongAt.size() != b.wrongAt.size())
                                 return a.wrongAt.size() > b.wrongAt.size();
                             return lastWrong(a) > lastWrong(b);
                         });
    std::stable_sort(book.open.begin(), book.open.end(),
                     [](const MistakeGroup& a, const MistakeGroup& b) {
                         return a.mistakes.size() > b.mistakes.size();
                     });
    std::stable_sort(
        book.mastered.begin(), book.mastered.end(),
        [&](const Mistake& a, const Mistake& b) { return lastWrong(a) > lastWrong(b); });
    return book;
}
