/*
 * Maps each presentation to its screen entry, which holds the group box it fills and the functions
 * that write and mark it, and switches which of the two areas is visible. Only Grid and
 * Expressions have entries, and the hidden or shown expression area is how the current
 * presentation is read back.
 */
#include "app/screen_presentation.h"

#include "app/expression_screen.h"
#include "app/grid_screen.h"
#include "app/main_context.h"

#include <QGroupBox>

namespace {

const ScreenPresentation GridScreen{&MainControls::questionGroup, writeGrid, markGrid};
const ScreenPresentation ExpressionScreen{&MainControls::expressionGroup, writeExpressions,
                                          markExpressions};

} // namespace

const ScreenPresentation* screenOf(Presentation presentation) {
    switch (presentation) {
    case Presentation::Grid:
        return &GridScreen;
    case Presentation::Expressions:
        return &ExpressionScreen;
    case Presentation::Vertical:
    case Presentation::Written:
        return nullptr;
    }
    return nullptr;
}

void ShowQuestionArea(MainContext& window, Presentation presentation) {
    MainControls& c = window.controls;
    // The pointer to member picks the entry's group box out of this window's controls.
    QGroupBox* shown = c.*(screenOf(presentation)->area);
    for (QGroupBox* area : {c.questionGroup, c.expressionGroup})
        area->setVisible(area == shown);
}

Presentation shownPresentation(const MainContext& window) {
    return window.controls.expressionGroup->isHidden() ? Presentation::Grid
                                                       : Presentation::Expressions;
}
