/*
 * Builds a CheckRecord from the main window's state, hands it to the record store and reports the
 * store's outcome through the platform's message boxes.
 */
#include "mark/record_check.h"

#include "app/core/notice_title.h"
#include "app/main_context.h"
#include "app/platform.h"
#include "generate/core/sheet_code.h"

void RecordCheck(MainContext& window) {
    const WorksheetState& state = window.state;
    CheckRecord check;
    check.pupil = window.record.pupil;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Subtracting the milliseconds keeps whole seconds only: 10:00:05.734 is stored as 10:00:05.
    check.checkedAt = now.addMSecs(-now.time().msec());
    if (state.sheet) {
        check.sheetCode = sheetCode(*state.sheet);
        check.recipe = recipeWords(*state.sheet);
    }
    // A reveal still sliding is of a sheet whose time has not started.
    if (state.sinceReveal.isValid() && period(window.revealTimer) == 0)
        check.milliseconds = state.sinceReveal.elapsed();
    check.answers = state.marked;

    const RecordStore::Outcome outcome = window.record.store.save(check);
    MessageBoxes& messages = *window.platform.messages;
    // Every save that puts a damaged record aside warns again, naming what was kept aside.
    if (!outcome.keptAside.isEmpty())
        messages.warning(window.controls.window, NoticeTitle, recordKeptAside(outcome.keptAside));
    // toldNotSaved stays set once raised, so the not-saved warning appears at most once however
    // many later saves fail.
    if (!outcome.done && !window.record.toldNotSaved) {
        window.record.toldNotSaved = true;
        messages.warning(window.controls.window, NoticeTitle, RecordNotSaved);
    }
}
