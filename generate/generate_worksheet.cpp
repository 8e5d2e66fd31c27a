#include "generate/generate_worksheet.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/screen_presentation.h"
#include "app/worksheet_routines.h"
#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "settings/core/cover_positions.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int RevealTickMs = 500;

void whitenQuestionArea(QGroupBox& group) {
    // A palette change spreads to all 350 controls of the grid, so make it only when needed.
    group.setAutoFillBackground(true);
    if (group.palette().color(QPalette::Window) == Qt::white) return;
    QPalette palette = group.palette();
    palette.setColor(QPalette::Window, Qt::white);
    group.setPalette(palette);
}

// The preset last chosen, while the tab's recipe is still exactly the preset's.
std::optional<int> chosenPreset(const MainContext& window, const Recipe& recipe) {
    const int preset = window.forms.preset;
    if (preset >= 0 && preset < presets().size() && presets()[preset].recipe == recipe)
        return preset;
    return std::nullopt;
}

} // namespace

namespace {

// What every click of "出题" does before anything is shown: every click makes the operand and
// operator tables anew; BuildSlotTables fills them before anything reads them.
void clearSheetArea(MainContext& window) {
    WorksheetState& state = window.state;
    MainControls& c = window.controls;
    state.operandLabels = SlotTable(OperandCount);
    state.operatorLabels = SlotTable(SlotCount);
    whitenQuestionArea(*c.questionGroup);
    HideWrongFrames(window);
    ClearAnswerBoxes(window);
    c.checkButton->setVisible(false);
    BuildSlotTables(state);
}

void startReveal(MainContext& window) {
    setPeriod(window.revealTimer, RevealTickMs);
    window.controls.cover->move(window.controls.cover->x(), CoverTop::RevealStart);
}

void showSheet(MainContext& window, Sheet sheet) {
    // A sheet of several parts goes on the grid only in the tab its parts come from.
    Presentation presentation = presentationOf(sheet);
    if (!sheet.parts.isEmpty() && window.currentMode() != sheet.recipe.mode)
        presentation = Presentation::Expressions;
    ShowQuestionArea(window, presentation);
    screenOf(presentation)->write(window, sheet);
    window.state.sheet = std::move(sheet);
    NameAnswerBoxes(window);
}

} // namespace

void GenerateWorksheet(MainContext& window) {
    MainControls& c = window.controls;
    const RangeReadings range = currentRange(window);
    const std::optional<Recipe> recipe = currentRecipe(window);
    // A preset's range is the sheet maker's to judge (表内乘法 is 9 by 9, which the boxes' gate
    // refuses).
    const std::optional<int> preset = recipe ? chosenPreset(window, *recipe) : std::nullopt;
    const bool gatePassed = rangeIsValid(range) || preset;

    // A recipe that gives no sheet is refused before anything changes. A fresh seed for every
    // sheet; the sheet's code brings the same questions back.
    std::optional<Sheet> sheet;
    if (recipe && gatePassed) {
        const quint64 seed = window.platform.seeds->next();
        const SheetMaking made = preset ? makePresetSheet(*preset, seed) : makeSheet(*recipe, seed);
        if (!made.sheet) {
            window.platform.messages->information(c.window, RangeWarning::Title, made.problem);
            return;
        }
        sheet = made.sheet;
    }

    clearSheetArea(window);
    if (!gatePassed) {
        // The previous worksheet, the cover and the reveal stay as they are.
        ShowRangeWarning(window, RangeWarning::BadRange);
        return;
    }
    startReveal(window);
    if (!sheet) {
        ShowQuestionArea(window, Presentation::Grid);
        return;
    }
    showSheet(window, std::move(*sheet));
}

bool GenerateSheetOf(MainContext& window, const SheetRecipe& recipe) {
    const SheetMaking made = makeSheetOf(recipe, window.platform.seeds->next());
    if (!made.sheet) {
        window.platform.messages->information(window.controls.window, RangeWarning::Title,
                                              made.problem);
        return false;
    }
    clearSheetArea(window);
    startReveal(window);
    showSheet(window, *made.sheet);
    return true;
}

void ShowSheet(MainContext& window, Sheet sheet) {
    clearSheetArea(window);
    startReveal(window);
    showSheet(window, std::move(sheet));
}
