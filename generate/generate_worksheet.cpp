#include "generate/generate_worksheet.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/worksheet_routines.h"
#include "generate/core/question_generator.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "settings/core/cover_positions.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

static_assert(std::tuple_size_v<decltype(QuestionTexts::operands)> == OperandCount);
static_assert(std::tuple_size_v<decltype(QuestionTexts::operators)> == SlotCount);

constexpr int RevealTickMs = 500;

void whitenQuestionArea(QGroupBox& group) {
    // A palette change spreads to all 350 controls of the grid, so make it only when needed.
    group.setAutoFillBackground(true);
    if (group.palette().color(QPalette::Window) == Qt::white) return;
    QPalette palette = group.palette();
    palette.setColor(QPalette::Window, Qt::white);
    group.setPalette(palette);
}

void writeQuestions(MainContext& window, const QuestionTexts& sheet) {
    const WorksheetState& state = window.state;
    for (int q = 1; q <= SlotCount; ++q)
        window.setText(slotAt(state.operatorLabels, q), sheet.operators[q - 1]);
    for (int k = 1; k <= OperandCount; ++k)
        window.setText(slotAt(state.operandLabels, k), sheet.operands[k - 1]);
}

} // namespace

void GenerateWorksheet(MainContext& window) {
    WorksheetState& state = window.state;
    MainControls& c = window.controls;

    // Every click makes the operand and operator tables anew; BuildSlotTables fills them below,
    // before anything reads them.
    state.operandLabels = SlotTable(OperandCount);
    state.operatorLabels = SlotTable(SlotCount);
    whitenQuestionArea(*c.questionGroup);
    HideWrongFrames(window);
    ClearAnswerBoxes(window);
    c.checkButton->setVisible(false);
    BuildSlotTables(state);

    const RangeReadings range = readRange(c.rangeMax->text(), c.rangeMin->text());
    if (!rangeIsValid(range)) {
        // The previous worksheet, the cover and the reveal stay as they are.
        ShowRangeWarning(window, RangeWarning::BadRange);
        return;
    }

    setPeriod(window.revealTimer, RevealTickMs);
    c.cover->move(c.cover->x(), CoverTop::RevealStart);
    const auto mode = window.currentMode();
    c.questionGroup->setVisible(true);
    if (!mode) return;
    // A fresh seed for every sheet; the sheet's code brings the same questions back.
    if (const auto sheet = newSheet(*mode, range, window.platform.seeds->next())) {
        writeQuestions(window, sheetQuestions(*sheet));
        state.sheet = sheet;
    }
    NameAnswerBoxes(window);
}
