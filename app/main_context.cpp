#include "app/main_context.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

MainContext::MainContext(WorksheetState& worksheetState, Platform& platformSeams)
    : state(worksheetState), platform(platformSeams) {}

void MainContext::registerControl(qint32 id, QWidget* control) {
    if (id <= 0 || id >= qint32(m_byId.size())) qFatal("control identity %d out of range", id);
    m_byId[size_t(id)] = control;
}

QWidget* MainContext::widget(ControlRef ref) const {
    if (ref.window != ControlId::MainWindow || ref.control <= 0 ||
        ref.control >= qint32(m_byId.size()))
        return nullptr;
    return m_byId[size_t(ref.control)];
}

QString MainContext::text(ControlRef ref) const {
    return textOf(widget(ref));
}

void MainContext::setText(ControlRef ref, const QString& text) {
    QWidget* target = widget(ref);
    if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(text);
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
