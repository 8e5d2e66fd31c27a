/*
 * Turns positions and references into widgets. A slot table maps a 1-based position to a
 * main-window reference. The registry, filled by registerControl, maps an identity to the widget
 * and its label or edit-box cast. Every read or write goes through registered, which gives an
 * all-null entry for a reference it does not hold.
 */
#include "app/slot_tables.h"

#include <QLabel>
#include <QLineEdit>

ControlRef slotAt(const SlotTable& table, int position) {
    // Position 1 reads entry 0; in a 50-slot table, both 0 and 51 stop the program.
    if (position < 1 || position > int(table.size()))
        qFatal("slot table position %d outside 1 … %d", position, int(table.size()));
    return table[position - 1];
}

void fillSlotTable(SlotTable& table, qint32 (*id)(int)) {
    for (int position = 1; position <= int(table.size()); ++position)
        table[position - 1] = mainControl(id(position));
}

void ControlRegistry::registerControl(qint32 id, QWidget* control) {
    if (id <= 0 || id >= qint32(m_byId.size())) qFatal("control identity %d out of range", id);
    // The casts are done once here. A widget that is neither a label nor an edit box keeps both
    // null, so slotText gives "" and setSlotText does nothing for it.
    m_byId[size_t(id)] = {control, qobject_cast<QLabel*>(control),
                          qobject_cast<QLineEdit*>(control)};
}

const ControlRegistry::Registered& ControlRegistry::registered(ControlRef ref) const {
    static const Registered none;
    if (ref.window != ControlId::MainWindow || ref.control <= 0 ||
        ref.control >= qint32(m_byId.size()))
        return none;
    return m_byId[size_t(ref.control)];
}

QWidget* ControlRegistry::widget(ControlRef ref) const {
    return registered(ref).widget;
}

QLineEdit* ControlRegistry::edit(ControlRef ref) const {
    return registered(ref).edit;
}

QString ControlRegistry::slotText(ControlRef ref) const {
    const Registered& control = registered(ref);
    if (control.label) return control.label->text();
    if (control.edit) return control.edit->text();
    return QString();
}

void ControlRegistry::setSlotText(ControlRef ref, const QString& text) {
    const Registered& control = registered(ref);
    if (control.label)
        control.label->setText(text);
    else if (control.edit)
        control.edit->setText(text);
}

void ControlRegistry::setShown(ControlRef ref, bool shown) {
    if (QWidget* target = widget(ref)) target->setVisible(shown);
}

QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return QString();
}
