#include "app/main_context.h"

#include "app/platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

MainContext::MainContext(WorksheetState& worksheetState, Platform& platformSeams)
    : state(worksheetState), platform(platformSeams), record(platformSeams.recordDir) {
    memoryRelease.setSingleShot(true);
    memoryRelease.setInterval(MemoryReleaseDelayMs);
    memoryRelease.callOnTimeout(&memoryRelease, returnFreedMemory);
}

void MainContext::registerControl(qint32 id, QWidget* control) {
    if (id <= 0 || id >= qint32(m_byId.size())) qFatal("control identity %d out of range", id);
    m_byId[size_t(id)] = {control, qobject_cast<QLabel*>(control),
                          qobject_cast<QLineEdit*>(control)};
}

const MainContext::Registered& MainContext::registered(ControlRef ref) const {
    static const Registered none;
    if (ref.window != ControlId::MainWindow || ref.control <= 0 ||
        ref.control >= qint32(m_byId.size()))
        return none;
    return m_byId[size_t(ref.control)];
}

QWidget* MainContext::widget(ControlRef ref) const {
    return registered(ref).widget;
}

QLineEdit* MainContext::edit(ControlRef ref) const {
    return registered(ref).edit;
}

QString MainContext::text(ControlRef ref) const {
    const Registered& control = registered(ref);
    if (control.label) return control.label->text();
    if (control.edit) return control.edit->text();
    return QString();
}

void MainContext::setText(ControlRef ref, const QString& text) {
    const Registered& control = registered(ref);
    if (control.label)
        control.label->setText(text);
    else if (control.edit)
        control.edit->setText(text);
}

void MainContext::setShown(ControlRef ref, bool shown) {
    if (QWidget* target = widget(ref)) target->setVisible(shown);
}

std::optional<OperationMode> MainContext::currentMode() const {
    return modeAtTab(controls.modeTabs->currentIndex());
}

void setPeriod(QTimer& timer, int milliseconds) {
    if (milliseconds > 0)
        timer.start(milliseconds);
    else
        timer.stop();
}

int period(const QTimer& timer) {
    return timer.isActive() ? timer.interval() : 0;
}

QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return QString();
}
