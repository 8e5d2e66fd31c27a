#include "generate/generate_worksheet.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/worksheet_routines.h"
#include "generate/core/presets.h"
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

// Two-number questions with options (carry, within, no trivial …) go on the grid as always.
void writeGridQuestions(MainContext& window, const SheetQuestions& questions) {
    QuestionTexts texts;
    for (int q = 1; q <= SlotCount; ++q) {
        const Question& question = questions[size_t(q - 1)];
        texts.operators[size_t(q - 1)] = operatorText(question.operators[0]);
        texts.operands[size_t(2 * q - 2)] = QString::number(question.numbers[0]);
        texts.operands[size_t(2 * q - 1)] = QString::number(question.numbers[1]);
    }
    writeQuestions(window, texts);
}

void writeExpressions(MainContext& window, const SheetQuestions& questions, bool remainders) {
    const WorksheetState& state = window.state;
    window.prepareExpressionSlots(remainders);
    for (int q = 1; q <= SlotCount; ++q)
        window.setText(slotAt(state.expressionLabels, q), expressionText(questions[size_t(q - 1)]));
}

// The sheet of the tab's recipe: today's two-number sheet when no option is set, else the
// recipe's (the preset's, while the recipe is still exactly the preset chosen).
bool isChosenPreset(const MainContext& window, const Recipe& recipe) {
    const int preset = window.state.preset;
    return preset >= 0 && preset < presets().size() && presets()[preset].recipe == recipe;
}

std::optional<Sheet> tabSheet(const MainContext& window, const Recipe& recipe,
                              const RangeReadings& range, quint64 seed) {
    if (isChosenPreset(window, recipe)) return presetSheet(window.state.preset, seed);
    if (isPlain(recipe) && recipe.mode != OperationMode::Combined)
        return newSheet(recipe.mode, range, seed);
    return newSheet(recipe, seed);
}

// A recipe with options that no question can satisfy is refused before anything changes.
bool refuseImpossible(MainContext& window, const Recipe& recipe) {
    if (isPlain(recipe) && recipe.mode != OperationMode::Combined) return false;
    if (recipeProblem(recipe).isEmpty() && recipeIsPossible(recipe)) return false;
    window.platform.messages->information(window.controls.window, RangeWarning::Title,
                                          ImpossibleRecipe);
    return true;
}

} // namespace

void GenerateWorksheet(MainContext& window) {
    WorksheetState& state = window.state;
    MainControls& c = window.controls;
    const auto mode = window.currentMode();
    const RangeReadings range = readRange(c.rangeMax->text(), c.rangeMin->text());
    const std::optional<Recipe> recipe =
        mode ? std::optional(tabRecipe(window, *mode)) : std::nullopt;
    // A preset's range is the core's to judge (表内乘法 is 9 by 9, which the boxes' gate refuses).
    const bool preset = recipe && isChosenPreset(window, *recipe);
    if (recipe && (rangeIsValid(range) || preset) && refuseImpossible(window, *recipe)) return;

    // Every click makes the operand and operator tables anew; BuildSlotTables fills them below,
    // before anything reads them.
    state.operandLabels = SlotTable(OperandCount);
    state.operatorLabels = SlotTable(SlotCount);
    whitenQuestionArea(*c.questionGroup);
    HideWrongFrames(window);
    ClearAnswerBoxes(window);
    c.checkButton->setVisible(false);
    BuildSlotTables(state);

    if (!rangeIsValid(range) && !preset) {
        // The previous worksheet, the cover and the reveal stay as they are.
        ShowRangeWarning(window, RangeWarning::BadRange);
        return;
    }

    setPeriod(window.revealTimer, RevealTickMs);
    c.cover->move(c.cover->x(), CoverTop::RevealStart);
    if (!recipe) {
        ShowQuestionArea(window, false);
        return;
    }
    ShowQuestionArea(window, needsExpressionArea(*recipe));
    // A fresh seed for every sheet; the sheet's code brings the same questions back.
    if (const auto sheet = tabSheet(window, *recipe, range, window.platform.seeds->next())) {
        if (needsExpressionArea(*recipe))
            writeExpressions(window, sheetQuestionList(*sheet), recipe->options.remainder);
        else if (isPlain(*recipe))
            writeQuestions(window, sheetQuestions(*sheet));
        else
            writeGridQuestions(window, sheetQuestionList(*sheet));
        state.sheet = sheet;
    }
    NameAnswerBoxes(window);
}
