#include "ui/main_window_controls.h"

#include "app/cjk_font.h"
#include "base/core/mode_captions.h"
#include "base/core/operation_mode.h"
#include "record/core/check_record.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

constexpr int GuiFontPixels = 11;
constexpr int SignFontPixels = 14;

// Palettes that set only the roles named, so that a control takes every other colour from the
// control it lies on. Made once and shared by every control that wears them.
QPalette colours(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    QPalette palette;
    for (const auto& [role, colour] : roles)
        palette.setColor(role, colour);
    return palette;
}

} // namespace

QFont guiFont() {
    return cjkFont(GuiFontPixels);
}

// The question area: white, with black text in its labels and its answer boxes, which inherit
// all of it.
Looks::Looks()
    : panel(colours({{QPalette::Window, White},
                     {QPalette::WindowText, Qt::black},
                     {QPalette::Base, White},
                     {QPalette::Text, Qt::black}})),
      blackText(colours({{QPalette::WindowText, Qt::black}})),
      redText(colours({{QPalette::WindowText, Red}})),
      redWindow(colours({{QPalette::Window, Red}})),
      whiteBox(colours({{QPalette::Base, White}, {QPalette::Text, Qt::black}})), sign(guiFont()) {
    sign.setPixelSize(SignFontPixels);
    sign.setWeight(QFont::Normal);
}

namespace {

// The font and the colours are set once on the window and the question area and inherited by
// the controls on them; a control sets its own only where it differs. Set on the window, the
// face and size also win over any fonts a platform theme gives edit boxes and buttons.
void applyLook(QWidget* widget, Look look, const Looks& looks) {
    auto* label = qobject_cast<QLabel*>(widget);
    switch (look) {
    case Look::Plain:
        break;
    case Look::RangeCaption:
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        widget->setPalette(looks.blackText);
        break;
    case Look::RedFrame:
        widget->setAutoFillBackground(true);
        widget->setPalette(looks.redWindow);
        break;
    case Look::WhitePanel:
        widget->setAutoFillBackground(true);
        widget->setPalette(looks.panel);
        break;
    case Look::Cover:
        widget->setAutoFillBackground(true);
        break;
    case Look::Notice:
        widget->setAutoFillBackground(true);
        widget->setPalette(looks.redText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
        break;
    case Look::NumberLabel:
        widget->setAutoFillBackground(true);
        widget->setPalette(looks.redText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case Look::Operand:
        widget->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        break;
    case Look::Sign:
        widget->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        widget->setFont(looks.sign);
        break;
    case Look::RangeBox:
        widget->setPalette(looks.whiteBox);
        break;
    case Look::AnswerBox: // all from the question area
        break;
    case Look::Expression:
        widget->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
}

// A label that draws a text too long for it narrower rather than cut off: the pupil must see
// every digit of a question, and the whole colon of a slot number.
class FittingLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect box = contentsRect();
        const int needed = fontMetrics().horizontalAdvance(text());
        if (needed <= box.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.translate(box.topLeft());
        painter.scale(qreal(box.width()) / needed, 1.0);
        painter.drawText(QRect(0, 0, needed, box.height()), int(alignment()), text());
    }
};

// An answer box writes an answer too long for it in a narrower font, so every digit shows
// instead of the box scrolling its first digits out of sight. The text itself is unchanged.
class AnswerBox final : public QLineEdit {
public:
    explicit AnswerBox(QWidget* parent) : QLineEdit(parent) {
        connect(this, &QLineEdit::textChanged, this, &AnswerBox::fitText);
    }

private:
    void fitText() {
        QFont font = this->font();
        font.setStretch(QFont::AnyStretch); // as built: the face's own width
        // A line edit keeps 2 pixels on each side of its text and room for the cursor.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int room =
            style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - 6;
        const QString shown = text();
        const int needed = QFontMetrics(font).horizontalAdvance(shown);
        if (needed > room && room > 0) {
            // From the proportional width down, until the glyphs' rounded advances fit too.
            int stretch = qMax(1, 100 * room / needed);
            font.setStretch(stretch);
            while (stretch > 1 && QFontMetrics(font).horizontalAdvance(shown) > room)
                font.setStretch(--stretch);
        }
        if (font != this->font()) setFont(font);
    }
};

} // namespace

void WrongFrame::setVisible(bool visible) {
    QLabel::setVisible(visible);
    // Set only when it changes: every "出题" and "检查" hides all 50 frames.
    const QString description = visible ? QStringLiteral("答错了") : QString();
    if (box && box->accessibleDescription() != description)
        box->setAccessibleDescription(description);
}

namespace {

// The question area is one pure white: a plain grey outline, without the style's tinted panel.
class PlainGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The tab strip fits between the top bar and the cover's rest position at y = 52, so that no
// caption, selected or not, loses the bottom of its glyphs under the cover.
constexpr int TabHeight = 22;

// Seven tabs fit left of 按钮_打印: each tab is its whole caption and a narrow margin.
constexpr int TabMargin = 12;

class ModeTabBar final : public QTabBar {
public:
    explicit ModeTabBar(QWidget* parent) : QTabBar(parent) {
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(false);
    }

protected:
    QSize tabSizeHint(int index) const override {
        const int caption = fontMetrics().horizontalAdvance(tabText(index)) + TabMargin;
        return QSize(qMin(QTabBar::tabSizeHint(index).width(), caption), TabHeight);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // The style's own label keeps a margin that would cut the captions of narrow tabs, so the
    // style draws each tab's shape and the caption is centred on the whole tab.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        auto paintTab = [&](int index) {
            QStyleOptionTab option;
            initStyleOption(&option, index);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(option.rect, Qt::AlignCenter, option.text);
        };
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex()) paintTab(i);
        if (currentIndex() >= 0) paintTab(currentIndex());
    }
};

} // namespace

PupilChooser::PupilChooser(QWidget* parent) : QComboBox(parent) {
    // Editable through a line edit of its own: setEditable() would make the list's popup and
    // view at once, which are made when the list first opens.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    // The completer that setLineEdit() made goes at once: it is made on first focus.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Room for a long name and its surrogate pairs; pupilName() cuts it to its length.
    lineEdit()->setMaxLength(2 * LongestPupilName);
    addItem(DefaultPupil);
}

void PupilChooser::focusInEvent(QFocusEvent* event) {
    if (!completer()) {
        // Completes a typed name from the names listed, as any editable combo box does.
        auto* names = new QCompleter(model(), lineEdit());
        names->setCaseSensitivity(Qt::CaseInsensitive);
        names->setCompletionMode(QCompleter::InlineCompletion);
        names->setCompletionColumn(modelColumn());
        setCompleter(names);
    }
    QComboBox::focusInEvent(event);
}

void PupilChooser::showPopup() {
    if (beforeFirstPopup) std::exchange(beforeFirstPopup, nullptr)();
    QComboBox::showPopup();
}

namespace {

// A tool button whose menu is made on its first press: it shows the menu's arrow from the start.
class MenuToolButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override {
        QToolButton::initStyleOption(option);
        option->features |= QStyleOptionToolButton::HasMenu;
    }
};

class ModeTabWidget final : public QTabWidget {
public:
    explicit ModeTabWidget(QWidget* parent) : QTabWidget(parent) {
        setTabBar(new ModeTabBar(this));
    }
};

QWidget* create(ControlKind kind, const QString& text, QWidget* parent) {
    switch (kind) {
    case ControlKind::Label:
        return new QLabel(text, parent);
    case ControlKind::FittingLabel:
        return new FittingLabel(text, parent);
    case ControlKind::Edit:
        return new QLineEdit(text, parent);
    case ControlKind::AnswerBox:
        return new AnswerBox(parent);
    case ControlKind::Button: {
        // Enter presses a focused button as Space does, here as in a dialog.
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(true);
        return button;
    }
    case ControlKind::Picture:
        return new QLabel(parent);
    case ControlKind::WrongFrame:
        return new WrongFrame(parent);
    case ControlKind::Group:
        return new PlainGroupBox(parent);
    case ControlKind::Tabs: {
        auto* tabs = new ModeTabWidget(parent);
        for (int mode = 0; mode < ModeCount; ++mode)
            tabs->addTab(new QWidget, modeCaption(OperationMode(mode)));
        return tabs;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::PupilChooser:
        return new PupilChooser(parent);
    case ControlKind::ToolButton: {
        auto* button = new MenuToolButton(parent);
        button->setText(text);
        // Its menu is made on first use (formMenu()).
        button->setPopupMode(QToolButton::InstantPopup);
        return button;
    }
    }
    return nullptr;
}

} // namespace

QWidget* makeControl(ControlKind kind, const QString& name, const QRect& geometry,
                     const QString& text, Look look, const Looks& looks, QWidget* parent) {
    QWidget* widget = create(kind, text, parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    applyLook(widget, look, looks);
    return widget;
}
