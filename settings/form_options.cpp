/*
 * Writes form options, presets and recipes into the window's state and controls, then redraws the
 * form options, and keeps the chosen textbook edition in settings.ini in the record directory.
 */
#include "settings/form_options.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/worksheet_routines.h"
#include "generate/core/presets.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>
#include <QStringList>

#include <QTabWidget>
#include <QToolButton>
#include <memory>

namespace {

FormOptions& optionsOf(MainContext& window, OperationMode mode) {
    return window.forms.of(mode);
}

const QString EditionKey = QStringLiteral("presets/edition");

// The program's settings file beside the pupil's record; none without a data directory.
std::unique_ptr<QSettings> settingsOf(const MainContext& window) {
    // Without a record directory the edition is neither read nor kept: ChosenEdition gives Revised
    // and ChooseEdition does nothing.
    if (window.platform.recordDir.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(
        QDir(window.platform.recordDir).filePath(QStringLiteral("settings.ini")),
        QSettings::IniFormat);
}

} // namespace

void SetFormOptions(MainContext& window, OperationMode mode, const FormOptions& options) {
    optionsOf(window, mode) = options;
    ShowFormOptions(window, currentRange(window));
}

void SetBrackets(MainContext& window, bool brackets) {
    // Brackets belong to the Combined mode's options only, whichever tab is shown.
    FormOptions options = optionsOf(window, OperationMode::Combined);
    options.brackets = brackets;
    SetFormOptions(window, OperationMode::Combined, options);
}

void ChoosePreset(MainContext& window, int preset) {
    // An index outside presets() is ignored.
    if (preset < 0 || preset >= presets().size()) return;
    ChooseRecipe(window, presets()[preset].recipe);
    // Set after ChooseRecipe, which clears the preset to -1.
    window.forms.preset = preset;
}

void ChooseRecipe(MainContext& window, const Recipe& recipe) {
    MainControls& c = window.controls;
    // Stored before the tab changes, so whatever the tab change runs finds the recipe's options.
    optionsOf(window, recipe.mode) = recipe.options;
    c.modeTabs->setCurrentIndex(modeIndex(recipe.mode)); // SwitchMode, when the tab changes
    // A preset's range is known good (表内乘法's 9 and 9 included), so it is written without
    // the warnings typing raises, and a warning still blinking from typing ends.
    {
        const QSignalBlocker blockMax(c.rangeMax);
        const QSignalBlocker blockMin(c.rangeMin);
        c.rangeMax->setText(QString::number(recipe.max));
        c.rangeMin->setText(QString::number(recipe.min));
    }
    StopRangeBlink(window);
    // Read after both texts are set, so the redraw uses the recipe's range.
    const RangeReadings range = currentRange(window);
    window.forms.preset = -1;
    ShowFormOptions(window, range);
}

Edition ChosenEdition(const MainContext& window) {
    const auto settings = settingsOf(window);
    if (!settings) return Edition::Revised;
    // A missing or unreadable value gives Revised.
    return readEdition(settings->value(EditionKey).toString()).value_or(Edition::Revised);
}

void ChooseEdition(MainContext& window, Edition edition) {
    // Revised is kept as new, any other edition as old.
    if (const auto settings = settingsOf(window))
        settings->setValue(EditionKey, edition == Edition::Revised ? QStringLiteral("new")
                                                                   : QStringLiteral("old"));
}
