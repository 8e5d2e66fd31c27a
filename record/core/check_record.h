#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What one "检查" leaves in the pupil's record: who, when, which sheet, how long it took and, for
// each of the 50 slots, the question as shown, the answer typed and whether it was right.

struct AnsweredQuestion {
    int slot = 0;     // 1 … 50
    QString question; // as its labels showed it: "23 - 15 =", "(23 - 15) × 4 ="
    QString given;    // as typed: "8", "3……2" with a remainder box, "" for a blank box
    QString expected; // the answer 检查 worked out: "8", "3……2"
    bool right = false;
    friend bool operator==(const AnsweredQuestion&, const AnsweredQuestion&) = default;
};

struct CheckRecord {
    QString pupil;
    QDateTime checkedAt; // UTC, to the second
    QString sheetCode;   // empty when no sheet stood behind the labels
    QString recipe;      // the recipe in words, as the sheet's pages head it
    // 用时: from the end of the reveal to "检查"; none when the reveal had not ended.
    std::optional<qint64> milliseconds;
    QList<AnsweredQuestion> answers;
    // The pupil's checks of this sheet so far, this one included: 1 for the first, which is the
    // sheet's score. Given by the record, not by the caller.
    int attempt = 0;
    friend bool operator==(const CheckRecord&, const CheckRecord&) = default;
};

int rightCount(const CheckRecord& record);

// One answered question as the record file holds it, beside its check's fields: a row read
// straight from the file, for a whole record read fast. The text is UTF-8 and lasts only while
// the row is handed over.
struct StoredAnswer {
    qint64 check = 0; // the check's place in the file; rows of one check come together
    QByteArrayView pupil;
    QByteArrayView checkedAt; // as the file keeps it: UTC, ISO 8601
    QByteArrayView sheetCode;
    QByteArrayView recipe;
    std::optional<qint64> milliseconds;
    int attempt = 0;
    int slot = 0;
    QByteArrayView question;
    QByteArrayView given;
    QByteArrayView expected;
    bool right = false;
};

struct Sheet;

// A printed sheet marked on paper and entered by hand, recorded as if checked on screen: its
// code, its recipe, and its questions as the screen would show them, wrong in the slots ticked
// (1 … 50). The answer written on paper is not typed in, so a wrong slot keeps no answer and a
// right one the right answer. Pupil, time and 用时 are the caller's.
CheckRecord paperCheck(const Sheet& sheet, const QList<int>& wrongSlots);

// What the record says when it cannot keep a check, once a session (the checks are held and
// tried again); when its file was made read-only; when it found its file damaged or foreign and
// put it aside under the name given; and, as the window closes, where the checks it still could
// not keep were written.
inline const QString RecordNotSaved =
    QStringLiteral("这次检查暂时没能记入学习记录：记录文件写不进去（文件夹不能写入、磁盘已满，"
                   "或者是新版程序的记录）。批改照常进行，下次检查和关闭窗口时会再试，"
                   "本次不再提示。");
inline const QString RecordReadOnly =
    QStringLiteral("学习记录文件是只读的，程序没有改动它，这次检查没能记进去。批改照常进行，"
                   "关闭窗口时没记下的检查会另存一个文件。本次不再提示。");
QString recordKeptAside(const QString& keptAs);
QString recordUnsavedKept(qsizetype checks, const QString& keptIn);

// The pupil every record belongs to until another is chosen.
inline const QString DefaultPupil = QStringLiteral("我");
// Names are kept short enough for the chooser and a spreadsheet column.
inline constexpr int LongestPupilName = 20;

// A name as typed, made into a pupil's name: control and format characters and line breaks
// become spaces, runs of spaces one, the ends trimmed, cut after LongestPupilName characters
// (never inside a surrogate pair). Nothing left gives the default pupil.
QString pupilName(const QString& typed);
