#include "mark/check_answers.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/screen_presentation.h"
#include "app/worksheet_routines.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "mark/core/clip_choice.h"

namespace {

// The check for the pupil's record: the sheet behind the labels, if any, and 用时 from the end of
// the reveal; a reveal still sliding is of a sheet whose time has not started.
CheckRecord checkOf(const MainContext& window, const QList<AnsweredQuestion>& marked) {
    const WorksheetState& state = window.state;
    CheckRecord check;
    if (state.sheet) {
        check.sheetCode = sheetCode(*state.sheet);
        check.recipe = recipeWords(*state.sheet);
    }
    if (state.sinceReveal.isValid() && period(window.revealTimer) == 0)
        check.milliseconds = state.sinceReveal.elapsed();
    check.answers = marked;
    return check;
}

} // namespace

void CheckAnswers(MainContext& window) {
    HideWrongFrames(window);
    const auto mode = window.currentMode();
    if (!mode) return;
    // The area on show says how its slots are marked.
    const QList<AnsweredQuestion> marked = screenOf(shownPresentation(window))->mark(window, *mode);
    PlayResultSound(window);
    window.record.keep(checkOf(window, marked));
}

void PlayResultSound(MainContext& window) {
    window.platform.clips->play(chooseClip(window.state.wrongCount));
}
