#pragma once

#include "generate/core/presets.h"
#include "generate/core/recipe.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The 题型 menu of a tab, as the option table and the presets make it: what fits the tab's mode,
// the choices, their texts and which are checked. The window turns the items into actions.
struct FormMenuItem {
    enum class Entry : quint8 { // what the item is in the menu
        Choice,    // one of an option's values; the choices of one option exclude each other
        Switch,    // an option on (1) or off (0)
        Separator, // a line between groups
        Preset,    // a preset of 常用题型
        Edition, // an edition of the textbook, whose terms 常用题型 lists; they exclude each other
    };
    Entry entry = Entry::Separator;
    // The submenu the item stands in, and the submenus that hold that one, outermost first;
    // empty for the menu itself.
    QStringList submenus;
    QString text;
    FormOption option = FormOption::Carry; // Choice and Switch
    quint32 value = 0; // the value a Choice sets; an Edition's own, as an Edition
    bool checked = false;
    int preset = -1; // Preset: its place in presets()
};

// 常用题型 lists the units under the terms of edition.
QList<FormMenuItem> formMenuItems(OperationMode mode, const FormOptions& options, Edition edition);

// The title of the presets' submenu, which holds one submenu per term.
inline const QString CommonFormsMenu = QStringLiteral("常用题型");
