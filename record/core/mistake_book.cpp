/*
 * Builds the 错题本 from checks given oldest first. MistakeBookMaker::add follows each question text
 * from its first wrong answer on, recording every later answer to it as a sighting and updating
 * its expected answer, reason, wrong times and form. book then decides mastery with isMastered,
 * groups the open mistakes by form, and sorts the groups, their mistakes and the mastered list.
 * The order of add calls matters: wrongAt is taken to be oldest first, so its last entry counts as
 * the latest wrong answer.
 */
#include "record/core/mistake_book.h"

#include "generate/core/question.h"
#include "generate/core/recipe_words.h"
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
    // Every sighting after the last wrong one is right. For example, A wrong, A right, B right, C
    // right gives {B, C}, which is mastered; A wrong, B right, B right gives only {B}, which is
    // not yet.
    for (qsizetype i = lastWrong + 1; i < sightings.size(); ++i) {
        const Sighting& s = sightings[i];
        // A check without a code is a sheet of its own.
        const QString sheet = s.sheet.isEmpty() ? QStringLiteral("#%1").arg(i) : s.sheet;
        // A right answer on the sheet it was last wrong on is skipped; this match is made only
        // when that sheet has a code.
        if (!s.sheet.isEmpty() && s.sheet == sightings[lastWrong].sheet) continue;
        sheets.insert(sheet);
    }
    return sheets.size() >= 2;
}

namespace {

// A decimal or fraction answered with the right value, written otherwise than the book asks.
QString whyWrong(const AnsweredQuestion& answer) {
    const std::optional<Question> question = readExactExpression(answer.question);
    // An answer whose question text cannot be read back as an exact expression, or that has no
    // exact value, gets no reason.
    if (!question) return QString();
    const std::optional<Rational> value = exactValueOf(*question);
    if (!value) return QString();
    return whyNotWritten(answer.given, *value, *question->kind).value_or(QString());
}

} // namespace

void MistakeBookMaker::add(const CheckRecord& check) {
    for (const AnsweredQuestion& answer : check.answers) {
        auto place = m_placeOf.constFind(answer.question);
        // Only questions once answered wrong are followed at all.
        if (place == m_placeOf.constEnd()) {
            if (answer.right) continue;
            // The new track's index is stored before appending, so it equals the track's place in
            // m_tracks.
            place = m_placeOf.insert(answer.question, m_tracks.size());
            m_tracks.append(Track{});
            m_tracks.last().mistake.question = answer.question;
        }
        Track& track = m_tracks[*place];
        track.sightings.append({check.sheetCode, answer.right});
        track.mistake.expected = answer.expected;
        if (!answer.right) {
            // why is replaced at each wrong answer, so a later wrong answer with no reason clears
            // an earlier one.
            track.mistake.why = whyWrong(answer);
            track.mistake.wrongAt.append(check.checkedAt);
            // A wrong answer on a practice sheet sets the form and sheet only when it is the
            // question's first wrong answer; otherwise they stay as they were.
            if (check.recipe != PracticeWords || track.mistake.wrongAt.size() == 1) {
                track.mistake.form = check.recipe;
                track.mistake.sheet = check.sheetCode;
            }
        }
    }
}

MistakeBook mistakeBook(const QList<CheckRecord>& checks) {
    MistakeBookMaker maker;
    for (const CheckRecord& check : checks)
        maker.add(check);
    return maker.book();
}

MistakeBook MistakeBookMaker::book() const {
    MistakeBook book;
    QHash<QString, qsizetype> groupOf;
    for (const Track& track : m_tracks) {
        Mistake mistake = track.mistake;
        mistake.mastered = isMastered(track.sightings);
        if (mistake.mastered) {
            book.mastered.append(mistake);
            continue;
        }
        // Groups are created in the order their form is first met, and the stable sort below keeps
        // that order among groups of equal size.
        auto group = groupOf.constFind(mistake.form);
        if (group == groupOf.constEnd()) {
            group = groupOf.insert(mistake.form, book.open.size());
            book.open.append({mistake.form, {}});
        }
        book.open[*group].mistakes.append(mistake);
    }
    // Every track starts at a wrong answer whose time is appended at once, so wrongAt is never
    // empty here.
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
