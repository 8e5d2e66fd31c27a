#include "app/worksheet_routines.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/worksheet_state.h"

#include "base/core/readings.h"
#include "generate/core/recipe_words.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringBuilder>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

// These run before the first worksheet too, while the slot tables are still empty, so they name
// each slot's control by its identity.
void HideWrongFrames(MainContext& window) {
    for (int q = 1; q <= SlotCount; ++q) {
        window.registry.setShown(mainControl(ControlId::wrongFrame(q)), false);
        window.registry.setShown(mainControl(ControlId::expressionFrame(q)), false);
    }
}

void ClearAnswerBoxes(MainContext& window) {
    // An empty box with nothing to undo is left alone: emptying it again costs an accessibility
    // event and a repaint, 50 times on every "出题".
    auto clear = [&window](qint32 id) {
        QLineEdit* box = window.registry.edit(mainControl(id));
        if (box && (!box->text().isEmpty() || box->isUndoAvailable() || box->isRedoAvailable() ||
                    box->isModified()))
            box->setText(QString());
    };
    for (int q = 1; q <= SlotCount; ++q) {
        clear(ControlId::answerBox(q));
        clear(ControlId::expressionBox(q));
        clear(ControlId::remainderBox(q));
    }
}

void NameAnswerBoxes(MainContext& window) {
    window.questionsNamed = true;
    // Only a screen reader hears the names, and writing them costs an accessibility event per
    // box; the window writes them when a screen reader starts listening.
    if (!window.accessibilityActive) return;
    const WorksheetState& state = window.state;
    for (int q = 1; q <= SlotCount; ++q) {
        // "第q题：a op b 等于", built in one go: it runs 50 times on every "出题".
        const QString name = QStringView(u"第") % QString::number(q) % QStringView(u"题：") %
                             window.registry.slotText(slotAt(state.operandLabels, 2 * q - 1)) %
                             u' ' % window.registry.slotText(slotAt(state.operatorLabels, q)) %
                             u' ' % window.registry.slotText(slotAt(state.operandLabels, 2 * q)) %
                             QStringView(u" 等于");
        if (QWidget* box = window.registry.widget(slotAt(state.answerBoxes, q)))
            box->setAccessibleName(name);
        // "第q题：(23 - 15) × 4 等于", or the whole "第q题：7 + □ = 12" for a left-out number.
        QString expression = window.registry.slotText(slotAt(state.expressionLabels, q));
        if (expression.endsWith(u'='))
            expression = expression.chopped(1).trimmed() + QStringLiteral(" 等于");
        const QString prefix = QStringView(u"第") % QString::number(q) % QStringView(u"题：");
        if (QWidget* box = window.registry.widget(slotAt(state.expressionBoxes, q)))
            box->setAccessibleName(prefix + expression);
        if (QWidget* box = window.registry.widget(slotAt(state.remainderBoxes, q)))
            box->setAccessibleName(prefix + expression + QStringLiteral(" 余数"));
    }
}

void ClearQuestionNames(MainContext& window) {
    window.questionsNamed = false;
    for (int q = 1; q <= SlotCount; ++q)
        for (qint32 id :
             {ControlId::answerBox(q), ControlId::expressionBox(q), ControlId::remainderBox(q)})
            if (QWidget* box = window.registry.widget(mainControl(id)))
                box->setAccessibleName(QString());
}

void ShowRangeWarning(MainContext& window, const QString& message) {
    window.platform.messages->information(window.controls.window, RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}

void StopRangeBlink(MainContext& window) {
    MainControls& c = window.controls;
    setPeriod(window.blinkTimer, 0);
    c.rangeFrameMax->setVisible(false);
    c.rangeFrameMin->setVisible(false);
}

void WarnAboutRange(MainContext& window, const RangeReadings& range) {
    RangeReadings now = range;
    if (isBadRange(now.maxNum, now.minNum)) {
        ShowRangeWarning(window, RangeWarning::BadRange);
        now = currentRange(window);
    }
    if (isNarrowRange(now.maxNum, now.minNum)) ShowRangeWarning(window, RangeWarning::NarrowRange);
}

void ShowFormOptions(MainContext& window, const RangeReadings& range) {
    MainControls& c = window.controls;
    const auto mode = window.currentMode();
    if (!mode) return;
    const Recipe recipe = tabRecipe(window, *mode, range);
    QStringList words;
    for (int i = 0; i < FormOptionCount; ++i)
        if (const QString w = optionInWords(recipe, FormOption(i)); !w.isEmpty()) words << w;
    const QString list = words.join(QStringLiteral(" · "));
    // The dot says the tab's options are no longer those it starts with.
    const bool changed = recipe.options != startingOptions(*mode);
    c.formButton->setText(changed ? QStringLiteral("题型•") : QStringLiteral("题型"));
    c.formButton->setToolTip(words.isEmpty() ? QStringLiteral("题型：不限") : list);
    c.formButton->setAccessibleDescription(list);
    const QSignalBlocker blockBrackets(c.brackets);
    c.brackets->setChecked(recipe.options.brackets);
}

Recipe tabRecipe(const MainContext& window, OperationMode mode, const RangeReadings& range) {
    return Recipe{mode, range.maxInt, range.minInt, window.forms.of(mode)};
}

std::optional<Recipe> currentRecipe(const MainContext& window) {
    const auto mode = window.currentMode();
    if (!mode) return std::nullopt;
    return tabRecipe(window, *mode, currentRange(window));
}
