/*
 * Handles the window's 我的题型 actions: listing, choosing, saving, renaming, deleting, exporting and
 * importing own presets. Every read goes through OwnPresets, which keeps the list in
 * window.ownPresets and reads the file again only when the cache is marked unloaded or the file's
 * modification time differs from the one recorded. Each change goes through an OwnPresetFile on
 * the platform's record directory and is passed to reported, which marks the cache unloaded so the
 * next OwnPresets rereads the file. Names are asked for by askName, which keeps asking until
 * presetNameProblem finds nothing wrong.
 */
#include "settings/own_preset_handlers.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "app/worksheet_routines.h"
#include "base/core/echo_text.h"
#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/generate_worksheet.h"
#include "settings/form_options.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

namespace {

const QString Title = QStringLiteral("我的题型");

OwnPresetFile presetFile(const MainContext& window) {
    return OwnPresetFile(window.platform.recordDir);
}

QDateTime lastChanged(const MainContext& window) {
    return QFileInfo(presetFile(window).filePath()).lastModified();
}

// Information boxes fall back to the main window when parent is null, while reported passes parent
// on as it is.
void tell(MainContext& window, QWidget* parent, const QString& text) {
    window.platform.messages->information(parent ? parent : window.controls.window, Title, text);
}

// Reports a change's outcome; true when it was made.
bool reported(MainContext& window, QWidget* parent, const OwnPresetFile::Outcome& outcome) {
    window.ownPresets.loaded = false; // read the file again next time
    if (!outcome.keptAside.isEmpty())
        window.platform.messages->warning(parent, Title, presetsKeptAside(outcome.keptAside));
    if (!outcome.done) window.platform.messages->warning(parent, Title, outcome.problem);
    return outcome.done;
}

// A name typed over parent, asked again until it may be taken or the user cancels.
std::optional<QString> askName(MainContext& window, QWidget* parent, const QString& label,
                               const QString& initial, const QList<OwnPreset>& others) {
    // Without an asking service no name can be typed, so callers get the same result as a cancel.
    if (!window.platform.asking) return std::nullopt;
    QString typed = initial;
    for (;;) {
        const auto answer = window.platform.asking->text(parent, Title, label, typed);
        if (!answer) return std::nullopt;
        // The rejected text is kept, so the next prompt starts from what was typed rather than
        // from the initial name.
        typed = *answer;
        const QString problem = presetNameProblem(typed, others);
        if (problem.isEmpty()) return typed;
        window.platform.messages->information(parent, Title, echoText(problem));
    }
}

} // namespace

const QList<OwnPreset>& OwnPresets(MainContext& window) {
    OwnPresetsCache& cache = window.ownPresets;
    const QDateTime changed = lastChanged(window);
    if (!cache.loaded || changed != cache.read) {
        OwnPresetFile::Outcome outcome;
        cache.presets = presetFile(window).load(&outcome);
        // The time is read again after load instead of reusing changed, so the recorded time
        // matches the file as load left it.
        cache.read = lastChanged(window);
        cache.loaded = true;
        if (!outcome.keptAside.isEmpty())
            window.platform.messages->warning(window.controls.window, Title,
                                              presetsKeptAside(outcome.keptAside));
    }
    return cache.presets;
}

void ChooseOwnPreset(MainContext& window, const OwnPreset& preset) {
    // A recipe of zero parts or of several parts is made into a sheet at once; only a single part
    // goes into its tab.
    if (preset.recipe.parts.size() != 1) {
        GenerateSheetOf(window, preset.recipe);
        return;
    }
    const SheetPart& only = preset.recipe.parts.first();
    // A part with a preset index of 0 or more is reloaded as that built-in preset, range included;
    // -1 means it carries its own recipe.
    if (only.preset >= 0)
        ChoosePreset(window, only.preset);
    else
        ChooseRecipe(window, only.recipe);
}

bool SaveOwnPreset(MainContext& window, const SheetRecipe& recipe, QWidget* parent) {
    const auto name =
        askName(window, parent, QStringLiteral("题型名称（最多 %1 个字）：").arg(LongestPresetName),
                QString(), OwnPresets(window));
    if (!name) return false;
    if (!reported(window, parent, presetFile(window).add({{*name, recipe}}))) return false;
    tell(window, parent, QStringLiteral("已保存为我的题型“%1”。").arg(*name));
    return true;
}

void SaveCurrentForm(MainContext& window) {
    const std::optional<Recipe> current = currentRecipe(window);
    if (!current) return;
    const Recipe& recipe = *current;
    const RangeReadings range = currentRange(window);
    const int preset = window.forms.preset;
    // The tab counts as the preset only while forms.preset is a valid index and that preset's
    // recipe still equals the tab's; a preset that was chosen and then edited gives -1.
    const bool isPreset =
        preset >= 0 && preset < presets().size() && presets()[preset].recipe == recipe;
    const SheetRecipe kept{{SheetPart{recipe, isPreset ? preset : -1, SheetQuestionCount}}};
    // Only a recipe that makes a sheet is kept.
    if (!isPreset && !rangeIsValid(range)) {
        ShowRangeWarning(window, RangeWarning::BadRange);
        return;
    }
    // A trial sheet is made with seed 0 before any name is asked for, so a recipe that gives no
    // sheet is refused with its reason and never saved.
    if (const SheetMaking made = makeSheetOf(kept, 0); !made.sheet) {
        tell(window, window.controls.window, made.problem);
        return;
    }
    SaveOwnPreset(window, kept, window.controls.window);
}

bool RenameOwnPreset(MainContext& window, const QString& name, QWidget* parent) {
    QList<OwnPreset> others = OwnPresets(window);
    // The preset's own name is left out of the others, so keeping it is not reported as taken; an
    // unchanged name then returns false without writing.
    others.removeIf([&name](const OwnPreset& p) { return p.name == name; });
    const auto to = askName(window, parent, QStringLiteral("新的名称："), name, others);
    if (!to || *to == name) return false;
    return reported(window, parent, presetFile(window).rename(name, *to));
}

bool DeleteOwnPreset(MainContext& window, const QString& name, QWidget* parent) {
    if (!window.platform.asking ||
        !window.platform.asking->yes(parent, Title,
                                     QStringLiteral("删除我的题型“%1”？").arg(echoText(name))))
        return false;
    return reported(window, parent, presetFile(window).remove(name));
}

void ExportOwnPresets(MainContext& window, QWidget* parent) {
    if (!window.platform.asking) return;
    const QString path = window.platform.asking->fileToSave(parent, QStringLiteral("导出我的题型"),
                                                            QStringLiteral("我的题型.json"));
    if (path.isEmpty()) return;
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file at
    // path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(presetsJson(OwnPresets(window))) < 0 ||
        !file.commit()) {
        window.platform.messages->warning(
            parent, Title, QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
        return;
    }
    tell(window, parent,
         QStringLiteral("已导出 %1 个题型到 %2。").arg(OwnPresets(window).size()).arg(path));
}

bool ImportOwnPresets(MainContext& window, QWidget* parent) {
    if (!window.platform.asking) return false;
    const QString path = window.platform.asking->fileToOpen(parent, QStringLiteral("导入题型"));
    if (path.isEmpty()) return false;
    QFile source(path);
    // A file larger than LargestPresetsFile is refused before reading. An unopenable, oversize or
    // unparsable file all give the same warning.
    const auto imported = source.open(QIODevice::ReadOnly) && source.size() <= LargestPresetsFile
                              ? readPresetsJson(source.read(LargestPresetsFile))
                              : std::nullopt;
    if (!imported) {
        window.platform.messages->warning(
            parent, Title, QStringLiteral("“%1”不是题型文件，没有导入任何题型。").arg(path));
        return false;
    }
    const QList<OwnPreset> own = OwnPresets(window);
    QStringList taken;
    for (const OwnPreset& preset : *imported)
        if (ownPresetNamed(own, preset.name)) taken << preset.name;
    if (!taken.isEmpty() &&
        !window.platform.asking->yes(
            parent, Title,
            QStringLiteral("我的题型中已有：%1。用导入的题型替换它们吗？").arg(taken.join(u'、'))))
        return false;
    // One change for the whole file: all of it is imported, or nothing.
    if (!reported(window, parent, presetFile(window).addOrReplace(*imported))) return false;
    tell(window, parent, QStringLiteral("已导入 %1 个题型。").arg(imported->size()));
    return true;
}
