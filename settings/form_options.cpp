#include "settings/form_options.h"

#include "app/main_context.h"
#include "app/worksheet_routines.h"
#include "generate/core/presets.h"
#include "settings/settings_handlers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>

namespace {

FormOptions& optionsOf(MainContext& window, OperationMode mode) {
    return window.state.tabOptions[size_t(modeIndex(mode))];
}

} // namespace

void SetFormOptions(MainContext& window, OperationMode mode, const FormOptions& options) {
    optionsOf(window, mode) = options;
    ShowFormOptions(window);
}

void SetBrackets(MainContext& window, bool brackets) {
    FormOptions options = optionsOf(window, OperationMode::Combined);
    options.brackets = brackets;
    SetFormOptions(window, OperationMode::Combined, options);
}

void ChoosePreset(MainContext& window, int preset) {
    if (preset < 0 || preset >= presets().size()) return;
    const Recipe& recipe = presets()[preset].recipe;
    MainControls& c = window.controls;
    optionsOf(window, recipe.mode) = recipe.options;
    c.modeTabs->setCurrentIndex(modeIndex(recipe.mode)); // SwitchMode, when the tab changes
    // Both boxes are written before the range is judged once, as after typing the second.
    {
        const QSignalBlocker blockMax(c.rangeMax);
        const QSignalBlocker blockMin(c.rangeMin);
        c.rangeMax->setText(QString::number(recipe.max));
        c.rangeMin->setText(QString::number(recipe.min));
    }
    ValidateRange(window, *c.rangeMax);
    window.state.preset = preset;
    ShowFormOptions(window);
}

void ShowFormOptions(MainContext& window) {
    MainControls& c = window.controls;
    const auto mode = window.currentMode();
    if (!mode) return;
    const Recipe recipe = tabRecipe(window, *mode);
    QStringList words;
    for (int i = 0; i < FormOptionCount; ++i)
        if (const QString w = optionInWords(recipe, FormOption(i)); !w.isEmpty()) words << w;
    const QString list = words.join(QStringLiteral(" · "));
    c.formButton->setText(words.isEmpty() ? QStringLiteral("题型") : QStringLiteral("题型•"));
    c.formButton->setToolTip(words.isEmpty() ? QStringLiteral("题型：不限") : list);
    c.formButton->setAccessibleDescription(list);
    const QSignalBlocker blockBrackets(c.brackets);
    c.brackets->setChecked(recipe.options.brackets);
}
