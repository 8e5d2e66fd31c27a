/*
 * Carries out the record's work for the main window: choosing and listing pupils, showing the 错题本
 * with its progress plots, recording paper sheets, making and finding practice sheets, and a last
 * save on close. Each goes through window.record.writer, and most reads pass the store's outcome
 * to tellOutcome. A practice sheet is first stored as its question texts, and its row id and seed
 * then rebuild it through FindPracticeSheet.
 */
#include "record/record_handlers.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "base/core/notice_title.h"
#include "generate/core/random_source.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "record/core/mistake_book.h"
#include "record/core/practice_sheet.h"
#include "record/core/progress.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// A damaged record put aside is told each time it happens; a record that takes nothing, once a
// session.
void tellOutcome(MainContext& window, const RecordStore::Outcome& outcome) {
    MessageBoxes& messages = *window.platform.messages;
    if (!outcome.keptAside.isEmpty())
        messages.warning(window.controls.window, NoticeTitle, recordKeptAside(outcome.keptAside));
    // toldNotSaved stays set for the session, so a record that takes nothing warns once however
    // many saves fail after.
    if (!outcome.done && !window.record.toldNotSaved) {
        window.record.toldNotSaved = true;
        // readOnly tells a record the user cannot write apart from one that failed otherwise.
        messages.warning(window.controls.window, NoticeTitle,
                         outcome.readOnly ? RecordReadOnly : RecordNotSaved);
    }
}

void addToChooser(QComboBox& chooser, const QString& name) {
    // The match is exact, case included, so names differing only in case are listed apart.
    if (chooser.findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        chooser.addItem(name);
}

} // namespace

void TellRecordOutcome(MainContext& window, const RecordStore::Outcome& outcome) {
    tellOutcome(window, outcome);
}

void FinishRecord(MainContext& window) {
    const RecordWriter::Leftover left = window.record.writer.finish();
    // Nothing left over means nothing to tell; otherwise the pupil learns the count and the file
    // the writer kept them in.
    if (left.checks == 0) return;
    window.platform.messages->warning(window.controls.window, NoticeTitle,
                                      recordUnsavedKept(left.checks, left.keptIn));
}

void ChoosePupil(MainContext& window, const QString& typed) {
    QComboBox& chooser = *window.controls.pupil;
    const QString name = pupilName(typed);
    window.record.pupil = name;
    addToChooser(chooser, name);
    // The same exact match selects the entry just added or already there.
    chooser.setCurrentIndex(chooser.findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // The box shows the name as kept, not as typed.
    if (chooser.currentText() != name) chooser.setEditText(name);
}

void ListPupils(MainContext& window) {
    // The list is read from the record once per session; names chosen later join through
    // ChoosePupil.
    if (window.record.pupilsListed) return;
    window.record.pupilsListed = true;
    QStringList pupils;
    const RecordStore::Outcome outcome =
        window.record.writer.read([&pupils](RecordStore& store) { return store.pupils(pupils); });
    tellOutcome(window, outcome);
    for (const QString& name : pupils)
        addToChooser(*window.controls.pupil, name);
}

// The book and the progress are made beside the window, a check at a time as the record is read:
// the window goes on painting, and a record of years is never held whole.
void OpenMistakeBook(MainContext& window) {
    // Copied once, so that the read, the loading notice and the shown book all use the same name.
    const QString pupil = window.record.pupil;
    MistakeBookMaker book;
    // Day scores use the system zone for the pupil's own days; shares count back ShareDays from
    // this moment.
    ProgressMaker progress(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc());
    const RecordStore::Outcome outcome = window.record.writer.readKeepingWindowsLive(
        [&](RecordStore& store) {
            return store.eachCheck(pupil, [&](const CheckRecord& check) {
                // Both makers take each check as it is read, so one pass serves the book and the
                // plots; returning true asks for the next.
                book.add(check);
                progress.add(check);
                return true;
            });
        },
        [&window, &pupil] { window.calls.showMistakeBookLoading(pupil); });
    tellOutcome(window, outcome);
    // A read that failed part-way shows an empty book rather than part of one.
    if (!outcome.done) {
        book = MistakeBookMaker();
        progress = ProgressMaker(QTimeZone::utc(), QDateTime());
    }
    window.calls.showMistakeBook(pupil, book.book(), progress.days(), progress.shares());
}

void RecordPaperSheet(MainContext& window, const Sheet& sheet, const QList<int>& wrongSlots,
                      std::optional<qint64> milliseconds) {
    // paperCheck builds the check from the sheet and its wrong slots; keep then stamps it with the
    // pupil and the time.
    CheckRecord check = paperCheck(sheet, wrongSlots);
    check.milliseconds = milliseconds;
    window.record.keep(std::move(check));
    OpenMistakeBook(window);
}

void PracticeMistakes(MainContext& window) {
    const QString pupil = window.record.pupil;
    QList<CheckRecord> checks;
    RecordStore::Outcome outcome =
        window.record.writer.read([&](RecordStore& store) { return store.checks(checks, pupil); });
    tellOutcome(window, outcome);
    // Practice is built only from a whole read: a partial list could leave open mistakes out.
    if (!outcome.done) return;
    // Kept below SeedCount, the range a sheet's seed takes.
    const quint64 seed = window.platform.seeds->next() % SeedCount;
    const std::optional<SheetQuestions> questions = practiceQuestions(mistakeBook(checks), seed);
    if (!questions) {
        window.platform.messages->information(window.controls.window, NoticeTitle,
                                              NothingToPractise);
        return;
    }
    // Stored as the labels' texts, which questionOfText turns back into questions when the code is
    // looked up.
    QStringList texts;
    for (const Question& question : *questions)
        texts << expressionText(question);
    qint64 practice = 0;
    outcome = window.record.writer.read(
        [&](RecordStore& store) { return store.addPractice(pupil, seed, texts, practice); });
    // Without a stored row the sheet has no practice id and its code could never be found again,
    // so nothing is shown.
    if (!outcome.done) {
        window.platform.messages->information(window.controls.window, NoticeTitle, PracticeNotKept);
        return;
    }
    Sheet sheet;
    sheet.seed = seed;
    sheet.practice = practice;
    sheet.questions = *questions;
    ShowSheet(window, std::move(sheet));
}

std::optional<Sheet> FindPracticeSheet(MainContext& window, const PracticeCode& code) {
    QStringList texts;
    const RecordStore::Outcome outcome = window.record.writer.read(
        [&](RecordStore& store) { return store.practice(code.practice, code.seed, texts); });
    tellOutcome(window, outcome);
    // No matching row leaves texts empty; any count other than SheetQuestionCount also gives none.
    if (texts.size() != SheetQuestionCount) return std::nullopt;
    Sheet sheet;
    sheet.seed = code.seed;
    sheet.practice = code.practice;
    for (int i = 0; i < SheetQuestionCount; ++i) {
        // A text that no longer reads as a question drops the whole sheet rather than show it with
        // a gap.
        const std::optional<Question> question = questionOfText(texts[i]);
        if (!question) return std::nullopt;
        sheet.questions[size_t(i)] = *question;
    }
    return sheet;
}
