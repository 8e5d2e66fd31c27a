/*
 * Builds the 题型 menu as one flat list in reading order: each submenu option's choices, each inline
 * option's choices with a separator after it, the switches, a separator, and then, inside 常用题型,
 * the two editions, a separator and each term's presets. Only option rows that fit the mode
 * appear. Each item's submenus path tells the window where it goes, so items of one submenu need
 * not stand side by side.
 */
#include "settings/core/form_menu.h"

#include "generate/core/option_table.h"
#include "generate/core/presets.h"

QList<FormMenuItem> formMenuItems(OperationMode mode, const FormOptions& options, Edition edition) {
    QList<FormMenuItem> items;
    // A default item is a Separator with no submenus, so it stands in the menu itself.
    const auto separator = [&items] { items.append(FormMenuItem{}); };
    // Submenus first, then the choices shown inline, then the switches, as a menu reads best.
    for (const OptionMenu kind : {OptionMenu::Submenu, OptionMenu::Inline}) {
        for (const OptionRow& row : optionTable()) {
            if (row.menu != kind || !row.fits(mode)) continue;
            const QStringList submenu = kind == OptionMenu::Submenu
                                            ? QStringList{QString::fromUtf16(row.menuText)}
                                            : QStringList();
            // A choice is checked when the option's current value equals it; the last field, -1,
            // marks the item as no preset.
            for (const OptionChoice& choice : row.choices)
                items.append({FormMenuItem::Entry::Choice, submenu, QString::fromUtf16(choice.text),
                              row.option, choice.value, row.get(options) == choice.value, -1});
            if (kind == OptionMenu::Inline) separator();
        }
    }
    for (const OptionRow& row : optionTable())
        if (row.menu == OptionMenu::Switch && row.fits(mode))
            items.append({FormMenuItem::Entry::Switch,
                          {},
                          QString::fromUtf16(row.menuText),
                          row.option,
                          1,
                          row.get(options) != 0,
                          -1});
    separator();
    for (const Edition choice : {Edition::Revised, Edition::Old})
        items.append({FormMenuItem::Entry::Edition,
                      {CommonFormsMenu},
                      editionText(choice),
                      FormOption::Carry,
                      quint32(choice),
                      choice == edition,
                      -1});
    // A separator inside 常用题型, between the editions and the terms.
    FormMenuItem between;
    between.submenus = {CommonFormsMenu};
    items.append(between);
    for (const Term& term : presetsByTerm(edition))
        for (const int p : term.presets)
            items.append({FormMenuItem::Entry::Preset,
                          {CommonFormsMenu, term.name},
                          presets()[p].name,
                          FormOption::Carry,
                          0,
                          false,
                          p});
    return items;
}
