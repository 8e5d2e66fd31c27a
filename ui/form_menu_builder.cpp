/*
 * Rebuilds the 题型 menu for the current mode each time it is shown. fillFormMenu walks the items
 * from formMenuItems, makes nested submenus on demand and wires each action to a window handler: a
 * choice, a switch, a preset or an edition. It then hands the same submenu map to addOwnPresets,
 * which hangs own presets and their commands off 常用题型. formMenu makes the menu once on the button
 * and refills it on every aboutToShow.
 */
#include "ui/form_menu_builder.h"

#include "app/main_context.h"
#include "generate/core/option_table.h"
#include "generate/core/recipe_words.h"
#include "settings/core/form_menu.h"
#include "settings/form_options.h"
#include "settings/own_preset_handlers.h"
#include "ui/preset_dialogs.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QToolButton>

namespace {

// 常用题型 ▸ 我的题型 and the commands that keep, mix and manage own presets.
void addOwnPresets(MainContext& window, QMenu& menu, QHash<QString, QMenu*>& submenus) {
    // The key is the same "/"+title path that fillFormMenu builds, so if the items already made
    // 常用题型, 我的题型 joins that submenu instead of a second one being added.
    QMenu*& common = submenus[u'/' + CommonFormsMenu];
    if (!common) common = menu.addMenu(CommonFormsMenu);
    QMenu* mine = common->addMenu(QStringLiteral("我的题型"));
    const QList<OwnPreset>& own = OwnPresets(window);
    // With no saved presets, a disabled line stands in so that 我的题型 does not open empty.
    if (own.isEmpty()) mine->addAction(QStringLiteral("（还没有保存的题型）"))->setEnabled(false);
    for (const OwnPreset& preset : own) {
        QAction* action = mine->addAction(preset.name);
        action->setToolTip(sheetRecipeInWords(preset.recipe));
        // The preset is captured by value, so the handler keeps its copy whatever later happens to
        // the list.
        QObject::connect(action, &QAction::triggered, &menu,
                         [&window, preset] { ChooseOwnPreset(window, preset); });
    }
    mine->setToolTipsVisible(true);
    QWidget* parent = window.controls.window;
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("保存当前题型…")), &QAction::triggered, &menu,
                     [&window] { SaveCurrentForm(window); });
    QObject::connect(menu.addAction(QStringLiteral("组卷…")), &QAction::triggered, &menu,
                     [&window, parent] { (new MixDialog(window, parent))->open(); });
    QObject::connect(menu.addAction(QStringLiteral("管理我的题型…")), &QAction::triggered, &menu,
                     [&window, parent] { (new OwnPresetsDialog(window, parent))->open(); });
}

} // namespace

void fillFormMenu(MainContext& window, QMenu& menu) {
    menu.clear();
    const auto mode = window.currentMode();
    // With no current mode the menu stays empty, without the own-preset commands either.
    if (!mode) return;
    // Every handler captures this copy, so a choice applies withOption to the options as they
    // stood when the menu was filled.
    const FormOptions options = window.forms.of(*mode);
    QHash<QString, QMenu*> submenus;
    QHash<int, QActionGroup*> groups; // one group of exclusive choices per option
    QHash<QMenu*, QActionGroup*> editions;
    for (const FormMenuItem& item : formMenuItems(*mode, options, ChosenEdition(window))) {
        QMenu* into = &menu;
        QString path;
        // Items with submenus {"A","B"} make keys "/A" and "/A/B"; a later item under {"A"} finds
        // "/A" and reuses that submenu.
        for (const QString& title : item.submenus) {
            path += u'/' + title;
            QMenu*& sub = submenus[path];
            if (!sub) sub = into->addMenu(title);
            into = sub;
        }
        if (item.entry == FormMenuItem::Entry::Separator) {
            into->addSeparator();
            continue;
        }
        QAction* action = into->addAction(item.text);
        switch (item.entry) {
        case FormMenuItem::Entry::Choice: {
            // Keyed by option, so all choices of one option share a group and checking one
            // unchecks the rest.
            QActionGroup*& group = groups[int(item.option)];
            if (!group) group = new QActionGroup(into);
            action->setCheckable(true);
            action->setChecked(item.checked);
            group->addAction(action);
            QObject::connect(
                action, &QAction::triggered, &menu, [&window, m = *mode, item, options] {
                    SetFormOptions(window, m, withOption(options, item.option, item.value));
                });
            break;
        }
        case FormMenuItem::Entry::Switch:
            action->setCheckable(true);
            action->setChecked(item.checked);
            // Connected after setChecked, so setting the starting state does not call
            // SetFormOptions; toggled's bool is stored as 1 or 0.
            QObject::connect(
                action, &QAction::toggled, &menu, [&window, m = *mode, item, options](bool on) {
                    SetFormOptions(window, m, withOption(options, item.option, on ? 1 : 0));
                });
            break;
        case FormMenuItem::Entry::Preset:
            QObject::connect(action, &QAction::triggered, &menu,
                             [&window, p = item.preset] { ChoosePreset(window, p); });
            break;
        case FormMenuItem::Entry::Edition: {
            // The menu is filled afresh each time it opens, so the next opening lists the
            // edition's terms.
            QActionGroup*& group = editions[into];
            if (!group) group = new QActionGroup(into);
            action->setCheckable(true);
            action->setChecked(item.checked);
            group->addAction(action);
            QObject::connect(action, &QAction::triggered, &menu,
                             [&window, item] { ChooseEdition(window, Edition(item.value)); });
            break;
        }
        // Separators were already handled by the continue above; this case only completes the
        // switch.
        case FormMenuItem::Entry::Separator:
            break;
        }
    }
    addOwnPresets(window, menu, submenus);
}

QMenu& formMenu(MainContext& window) {
    QToolButton* button = window.controls.formButton;
    // The menu is made only once; later calls return the same one.
    if (QMenu* made = button->menu()) return *made;
    auto* menu = new QMenu(button);
    // The button is the connection's context, so refilling stops if the button goes.
    QObject::connect(menu, &QMenu::aboutToShow, button,
                     [&window, menu] { fillFormMenu(window, *menu); });
    button->setMenu(menu);
    return *menu;
}
