#include "mark/check_answers.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/screen_presentation.h"
#include "app/worksheet_routines.h"
#include "mark/core/clip_choice.h"
#include "record/record_handlers.h"

void CheckAnswers(MainContext& window) {
    HideWrongFrames(window);
    const auto mode = window.currentMode();
    if (!mode) return;
    // The area on show says how its slots are marked.
    const QList<AnsweredQuestion> marked = screenOf(shownPresentation(window))->mark(window, *mode);
    PlayResultSound(window);
    RecordCheck(window, marked);
}

void PlayResultSound(MainContext& window) {
    window.platform.clips->play(chooseClip(window.state.wrongCount));
}
