#pragma once

#include "record/core/check_record.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// The 错题本: every question a pupil has answered wrong, taken from the record. A question is
// the same question wherever it stood, known by its text as shown ("13 + 6 ="). A mistake leaves
// the open book once it has been answered right on two later sheets in a row; it then stays
// under 已掌握.

// One answer to one question, in the order the checks were made.
struct Sighting {
    QString sheet; // the sheet's code; a check without one is a sheet of its own
    bool right = false;
};

// The two-right-in-a-row rule: true when, after the last wrong answer, the question was
// answered right on two sheets other than the one it was last wrong on. A sheet checked again
// counts once: correcting a red-framed answer on the same sheet proves nothing.
bool isMastered(const QList<Sighting>& sightings);

struct Mistake {
    QString question;
    QString expected; // the right answer, as the last check worked it out
    // Why the last wrong answer, equal to the right one, was not taken ("没有约分"); or empty.
    QString why;
    // The recipe words and the code of the sheet it was last wrong on, a practice sheet aside:
    // a mistake met again there keeps the form it was first made in.
    QString form;
    QString sheet;
    QList<QDateTime> wrongAt; // every wrong answer, oldest first
    bool mastered = false;
};

struct MistakeGroup {
    QString form;
    QList<Mistake> mistakes; // most often wrong first, then most lately
};

struct MistakeBook {
    QList<MistakeGroup> open; // by form, the form with most open mistakes first
    QList<Mistake> mastered;  // the latest wrong answer first
};

// The book of one pupil's checks, given oldest first.
MistakeBook mistakeBook(const QList<CheckRecord>& checks);

// The same book made a check at a time, oldest first, so that a record of any size is never held
// whole: only the questions once answered wrong are kept.
class MistakeBookMaker {
public:
    void add(const CheckRecord& check);
    MistakeBook book() const;

private:
    struct Track {
        Mistake mistake;
        QList<Sighting> sightings;
    };
    QHash<QString, qsizetype> m_placeOf;
    QList<Track> m_tracks;
};
