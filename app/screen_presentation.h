#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/presentation.h"
#include "record/core/check_record.h"

#include <QList>

class MainContext;
class QGroupBox;
struct MainControls;

// What each presentation the screen shows does there: the area it fills, how it writes a sheet
// into that area's slots, and how it marks them. One entry a presentation (grid_screen,
// expression_screen).
struct ScreenPresentation {
    QGroupBox* MainControls::*area;
    void (*write)(MainContext& window, const Sheet& sheet);
    QList<AnsweredQuestion> (*mark)(MainContext& window, OperationMode mode);
};

// The presentation's screen part; none for a presentation only printed (竖式, 列竖式), which
// presentationOf never gives.
const ScreenPresentation* screenOf(Presentation presentation);

// Shows the area the presentation fills, and hides the other.
void ShowQuestionArea(MainContext& window, Presentation presentation);
// The presentation whose area is on show.
Presentation shownPresentation(const MainContext& window);
