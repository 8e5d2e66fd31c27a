#pragma once

// The main window's kinds of control and their looks: the widget classes a control is made of,
// the palettes and fonts it wears, and the one function that makes a control from its table row.

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

enum class ControlKind {
    Label,
    FittingLabel,
    Edit,
    AnswerBox,
    Button,
    Picture,
    WrongFrame,
    Group,
    Tabs,
    CheckBox,
    ToolButton,
    PupilChooser
};
enum class Look {
    Plain,
    RangeCaption,
    RedFrame,
    WhitePanel,
    Cover,
    Notice,
    NumberLabel,
    Operand,
    Sign,
    RangeBox,
    AnswerBox,
    Expression
};

// The palettes and fonts the controls wear, made once for the window.
struct Looks {
    Looks();
    QPalette panel;
    QPalette blackText;
    QPalette redText;
    QPalette redWindow;
    QPalette whiteBox;
    QFont sign;
};

// The font of every control: the CJK face at a size where a three-digit operand fits its
// 18-pixel label.
QFont guiFont();

// A control of that kind, named, placed and wearing its look.
QWidget* makeControl(ControlKind kind, const QString& name, const QRect& geometry,
                     const QString& text, Look look, const Looks& looks, QWidget* parent);

// A frame shown around a wrong answer tells a screen reader too, through its box's description.
class WrongFrame final : public QLabel {
public:
    using QLabel::QLabel;
    QLineEdit* box = nullptr;

    void setVisible(bool visible) override;
};

// The pupil chooser: editable, so that a new name is typed straight in. Its list of the
// record's pupils is filled the first time it opens, not at start-up, so that start-up never
// opens the record; the list's view is made then too, and the completer on first focus.
class PupilChooser final : public QComboBox {
public:
    explicit PupilChooser(QWidget* parent);
    std::function<void()> beforeFirstPopup;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void showPopup() override;
};
