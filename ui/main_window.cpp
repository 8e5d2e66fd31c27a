#include "ui/main_window.h"

#include "app/platform.h"
#include "app/worksheet_routines.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "print/print_preview.h"
#include "print/printing.h"
#include "record/record_handlers.h"
#include "settings/core/cover_positions.h"
#include "settings/form_options.h"
#include "settings/settings_handlers.h"
#include "ui/form_menu_builder.h"
#include "ui/main_window_controls.h"
#include "ui/mistake_book_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

struct ControlSpec {
    const char* name;
    ControlKind kind;
    QRect geometry; // as created; LayoutMainWindow then moves a few
    const char* text;
    bool shown;
    Look look;
};

// The controls outside the grid, back to front: later rows are stacked in front of earlier ones.
// The group boxes cover the tab control's page, each range box lies in front of its red frame
// and its caption, and the cover lies in front of everything in the question area.
const ControlSpec TopControls[] = {
    {"选择夹_选择方式", ControlKind::Tabs, {0, 30, 560, 578}, "", true, Look::Plain},
    {"分组框_综合", ControlKind::Group, {649, 99, 558, 558}, "", false, Look::WhitePanel},
    {"分组框_加减乘除", ControlKind::Group, {1, 51, 558, 558}, "", true, Look::WhitePanel},
    {"标签_最大", ControlKind::Label, {0, 8, 90, 16}, "最大数值：", true, Look::RangeCaption},
    {"标签_最小", ControlKind::Label, {128, 8, 79, 16}, "最小数值：", true, Look::RangeCaption},
    {"图片框1", ControlKind::Picture, {82, 6, 44, 22}, "", false, Look::RedFrame},
    {"图片框2", ControlKind::Picture, {202, 6, 44, 22}, "", false, Look::RedFrame},
    {"编辑框_最大", ControlKind::Edit, {84, 8, 40, 19}, "0", true, Look::RangeBox},
    {"编辑框_最小", ControlKind::Edit, {204, 8, 40, 19}, "0", true, Look::RangeBox},
    {"选择框1", ControlKind::CheckBox, {269, 10, 72, 16}, "带括号", false, Look::Plain},
    {"按钮_题型", ControlKind::ToolButton, {346, 4, 62, 25}, "题型", true, Look::Plain},
    {"按钮_打印", ControlKind::Button, {414, 4, 40, 38}, "打印", false, Look::Plain},
    {"按钮_出题", ControlKind::Button, {464, 4, 40, 38}, "出题", true, Look::Plain},
    {"按钮_检查", ControlKind::Button, {515, 4, 40, 38}, "检查", false, Look::Plain},
    {"透明标签_错题2", ControlKind::Label, {218, 64, 25, 31}, "", false, Look::Plain},
    {"标签_遮盖", ControlKind::Label, {592, 172, 560, 600}, "", true, Look::Cover},
    // The pupil's strip under the question area, in front of the cover so that it stays in
    // reach while the questions are covered; nothing above it moves.
    {"组合框_学生", ControlKind::PupilChooser, {4, 612, 140, 22}, "", true, Look::Plain},
    {"按钮_错题本", ControlKind::Button, {150, 611, 64, 24}, "错题本", true, Look::Plain},
};

const char* const NoticeText =
    "做完最后一题就会出现“检查”按钮，红框圈出的题目请再算一遍。本程序首发于 Vevuzov 项目主页。";

// One control of a slot: its size, its top in row 0, and its left in each of the four columns.
struct GridColumn {
    QSize size;
    int top;
    int left[4];
};
const GridColumn NumberColumn{{16, 16}, 24, {8, 146, 284, 424}};
const GridColumn LeftOperandColumn{{18, 16}, 24, {27, 165, 304, 442}};
const GridColumn OperatorColumn{{11, 16}, 24, {49, 187, 326, 464}};
const GridColumn RightOperandColumn{{18, 16}, 24, {66, 205, 344, 482}};
const GridColumn EqualsColumn{{11, 16}, 24, {88, 226, 365, 503}};
const GridColumn AnswerColumn{{33, 20}, 22, {104, 242, 380, 519}};
const GridColumn FrameColumn{{41, 29}, 18, {100, 238, 376, 515}};
constexpr int RowPitch = 42;

// Where a control sits off its column's line: column 0's operands and operator 1 px to the right
// in rows 1, 3-5, 10 and 11 and 2 px in row 2; column 1's equals sign 1 px to the right in rows
// 1-5 and 10-12; the wrong frames of rows 7, 8, 11 and 12 1 px higher, which gives them a rim of
// 5 px above their box and 4 below.
int operandShift(int row, int column) {
    if (column != 0) return 0;
    if (row == 2) return 2;
    return (row == 1 || row == 3 || row == 4 || row == 5 || row == 10 || row == 11) ? 1 : 0;
}
int equalsShift(int row, int column) {
    return column == 1 && ((row >= 1 && row <= 5) || row >= 10) ? 1 : 0;
}
int frameShift(int row) {
    return (row == 7 || row == 8 || row == 11 || row == 12) ? -1 : 0;
}

// The names of the equals-sign labels of slots 1 … 50, in slot order.
const int EqualsNames[SlotCount] = {401, 399, 397, 395, 387, 390, 392, 394, 379, 382, 384, 386, 377,
                                    375, 373, 371, 369, 367, 365, 363, 361, 359, 357, 355, 353, 351,
                                    349, 347, 345, 343, 341, 339, 337, 335, 333, 331, 329, 327, 325,
                                    323, 321, 319, 317, 315, 313, 307, 305, 303, 311, 309};

QRect cell(const GridColumn& column, int row, int col, int dx = 0, int dy = 0) {
    return QRect(QPoint(column.left[col] + dx, column.top + RowPitch * row + dy), column.size);
}

} // namespace

namespace {

template <typename T> T* child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
}

// The expression area's slots: four columns of 13 rows at the grid's pitch. A slot is its
// expression label, its answer box ringed by its wrong frame and, on a remainder sheet, "……" and a
// remainder box; the label narrows its text rather than cut it.
constexpr int ExpressionColumnPitch = 138;
constexpr int ExpressionLeft = 4;
constexpr int ExpressionTop = 22;

struct ExpressionSlot {
    QRect label, box, dots, remainder, frame;
};
const ExpressionSlot PlainSlot{{0, 0, 96, 20}, {98, 0, 36, 20}, {}, {}, {94, -4, 44, 29}};
const ExpressionSlot RemainderSlot{
    {0, 0, 54, 20}, {56, 0, 28, 20}, {84, 0, 22, 20}, {106, 0, 28, 20}, {52, -4, 86, 29}};

QRect placed(const QRect& rect, int q) {
    const int row = (q - 1) / 4;
    const int col = (q - 1) % 4;
    return rect.translated(ExpressionLeft + ExpressionColumnPitch * col,
                           ExpressionTop + RowPitch * row);
}

} // namespace

MainWindow::MainWindow(WorksheetState& worksheetState, Platform& platformSeams)
    : MainContext(worksheetState, platformSeams, *this) {
    controls.window = this;
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Vevuzov    --By：Viziri"));
    setWindowIcon([] {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64})
            icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
        return icon;
    }());
    setFont(guiFont());
    move(50, 50);
    resize(666, 638);

    revealTimer.setObjectName(QStringLiteral("时钟_计时"));
    blinkTimer.setObjectName(QStringLiteral("时钟_错误"));
    controls.kept.hintTimer.setObjectName(QStringLiteral("时钟_闪烁提示"));
    for (QTimer* timer : {&revealTimer, &blinkTimer, &controls.kept.hintTimer})
        timer->setParent(this);

    buildControls();
    bindEvents();
    LayoutMainWindow(*this);
    setFixedSize(size());
    accessibilityActive = QAccessible::isActive();
    QAccessible::installActivationObserver(this);
}

MainWindow::~MainWindow() {
    QAccessible::removeActivationObserver(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    FinishRecord(*this);
    QWidget::closeEvent(event);
}

void MainWindow::openPrintWindow(const QByteArray& snapshot) {
    platform.printing->openPrintWindow(*this, snapshot);
}

void MainWindow::prepareExpressionSlots(const QList<bool>& remainders) {
    buildExpressionSlots();
    arrangeExpressionSlots(remainders);
}

void MainWindow::showMistakeBook(const QString& pupil, const MistakeBook& book,
                                 const QList<DayScore>& days, const QList<FormShare>& shares) {
    if (!mistakeBook) mistakeBook = std::make_unique<MistakeBookWindow>(*this, this);
    mistakeBook->showBook(pupil, book, days, shares);
    mistakeBook->show();
    mistakeBook->raise();
    mistakeBook->activateWindow();
}

void MainWindow::showMistakeBookLoading(const QString& pupil) {
    if (!mistakeBook) mistakeBook = std::make_unique<MistakeBookWindow>(*this, this);
    mistakeBook->showLoading(pupil);
    mistakeBook->show();
    mistakeBook->raise();
}

void MainWindow::accessibilityActiveChanged(bool active) {
    accessibilityActive = active;
    if (active && questionsNamed) NameAnswerBoxes(*this);
}

void MainWindow::buildControls() {
    const Looks looks;
    qint32 nextId = buildTopControls(looks);
    findTopControls();
    // Slots are made in order, which also makes Tab walk the answers 1 → 50.
    for (int q = 1; q <= SlotCount; ++q)
        buildGridSlot(q, looks);
    for (int q = 1; q < SlotCount; ++q)
        setTabOrder(grid.answerBoxes[q - 1], grid.answerBoxes[q]);
    controls.notice = static_cast<QLabel*>(
        makeControl(ControlKind::Label, QStringLiteral("标签1"), {289, 515, 262, 44},
                    QString::fromUtf8(NoticeText), Look::Notice, looks, controls.questionGroup));
    registry.registerControl(nextId++, controls.notice);
}

// The controls of the window's table, each registered under the next identity; returns the
// identity after the last.
qint32 MainWindow::buildTopControls(const Looks& looks) {
    qint32 nextId = 1;
    for (const ControlSpec& spec : TopControls) {
        QWidget* widget = makeControl(spec.kind, QString::fromUtf8(spec.name), spec.geometry,
                                      QString::fromUtf8(spec.text), spec.look, looks, this);
        widget->setVisible(spec.shown);
        registry.registerControl(nextId++, widget);
    }
    return nextId;
}

void MainWindow::findTopControls() {
    MainControls& c = controls;
    c.labelMax = child<QLabel>(this, "标签_最大");
    c.rangeMax = child<QLineEdit>(this, "编辑框_最大");
    c.rangeFrameMax = child<QLabel>(this, "图片框1");
    c.labelMin = child<QLabel>(this, "标签_最小");
    c.rangeMin = child<QLineEdit>(this, "编辑框_最小");
    c.rangeFrameMin = child<QLabel>(this, "图片框2");
    c.brackets = child<QCheckBox>(this, "选择框1");
    c.formButton = child<QToolButton>(this, "按钮_题型");
    c.printButton = child<QPushButton>(this, "按钮_打印");
    c.generateButton = child<QPushButton>(this, "按钮_出题");
    c.checkButton = child<QPushButton>(this, "按钮_检查");
    c.modeTabs = child<QTabWidget>(this, "选择夹_选择方式");
    c.questionGroup = child<QGroupBox>(this, "分组框_加减乘除");
    c.expressionGroup = child<QGroupBox>(this, "分组框_综合");
    c.cover = child<QLabel>(this, "标签_遮盖");
    c.kept.spareLabel = child<QLabel>(this, "透明标签_错题2");
    c.pupil = child<QComboBox>(this, "组合框_学生");
    c.mistakeBookButton = child<QPushButton>(this, "按钮_错题本");
    // A screen reader names each range box after its caption, whatever the mode makes it.
    c.labelMax->setBuddy(c.rangeMax);
    c.labelMin->setBuddy(c.rangeMin);
}

// One slot of the grid, its controls back to front, so the answer box lies in front of its
// wrong frame.
void MainWindow::buildGridSlot(int q, const Looks& looks) {
    QWidget* group = controls.questionGroup;
    const auto place = [&](ControlKind kind, const QString& name, const QRect& geometry,
                           const QString& text, Look look) {
        return makeControl(kind, name, geometry, text, look, looks, group);
    };
    const int row = (q - 1) / 4;
    const int col = (q - 1) % 4;
    const int shift = operandShift(row, col);
    const QString n = QString::number(q);
    place(ControlKind::FittingLabel, QStringLiteral("标签%1").arg(453 - q),
          cell(NumberColumn, row, col), n + QStringLiteral("："), Look::NumberLabel);
    auto* left =
        place(ControlKind::FittingLabel, QStringLiteral("标签_加减%1").arg(2 * q - 1),
              cell(LeftOperandColumn, row, col, shift), QStringLiteral("110"), Look::Operand);
    auto* sign = place(ControlKind::Label, QStringLiteral("标签_加符") + n,
                       cell(OperatorColumn, row, col, shift), QStringLiteral("-"), Look::Sign);
    auto* right =
        place(ControlKind::FittingLabel, QStringLiteral("标签_加减%1").arg(2 * q),
              cell(RightOperandColumn, row, col, shift), QStringLiteral("110"), Look::Operand);
    place(ControlKind::Label, QStringLiteral("标签%1").arg(EqualsNames[q - 1]),
          cell(EqualsColumn, row, col, equalsShift(row, col)), QStringLiteral("="), Look::Sign);
    auto* frame = place(ControlKind::WrongFrame, QStringLiteral("图片框_错题") + n,
                        cell(FrameColumn, row, col, 0, frameShift(row)), QString(), Look::RedFrame);
    frame->hide();
    auto* box = place(ControlKind::AnswerBox, QStringLiteral("编辑框_答题") + n,
                      cell(AnswerColumn, row, col), QString(), Look::AnswerBox);
    static_cast<WrongFrame*>(frame)->box = static_cast<QLineEdit*>(box);

    grid.operandLabels[2 * q - 2] = static_cast<QLabel*>(left);
    grid.operandLabels[2 * q - 1] = static_cast<QLabel*>(right);
    grid.operatorLabels[q - 1] = static_cast<QLabel*>(sign);
    grid.answerBoxes[q - 1] = static_cast<QLineEdit*>(box);
    grid.wrongFrames[q - 1] = static_cast<QLabel*>(frame);
    registry.registerControl(ControlId::operandLabel(2 * q - 1), left);
    registry.registerControl(ControlId::operandLabel(2 * q), right);
    registry.registerControl(ControlId::operatorLabel(q), sign);
    registry.registerControl(ControlId::answerBox(q), box);
    registry.registerControl(ControlId::wrongFrame(q), frame);
}

void MainWindow::buildExpressionSlots() {
    if (expressions.labels[0]) return;
    const Looks looks;
    QWidget* group = controls.expressionGroup;
    auto place = [&looks, group](ControlKind kind, const QString& name, Look look) {
        QWidget* widget = makeControl(kind, name, QRect(), QString(), look, looks, group);
        widget->show();
        return widget;
    };
    for (int q = 1; q <= SlotCount; ++q) {
        const QString n = QString::number(q);
        auto* label = static_cast<QLabel*>(
            place(ControlKind::FittingLabel, QStringLiteral("标签_综合") + n, Look::Expression));
        auto* frame = static_cast<WrongFrame*>(
            place(ControlKind::WrongFrame, QStringLiteral("图片框_综合错题") + n, Look::RedFrame));
        frame->hide();
        auto* box = static_cast<QLineEdit*>(
            place(ControlKind::AnswerBox, QStringLiteral("编辑框_综合") + n, Look::AnswerBox));
        auto* dots = static_cast<QLabel*>(
            place(ControlKind::Label, QStringLiteral("标签_余号") + n, Look::Expression));
        dots->setText(QStringLiteral("……"));
        dots->setAlignment(Qt::AlignCenter);
        auto* remainder = static_cast<QLineEdit*>(
            place(ControlKind::AnswerBox, QStringLiteral("编辑框_余数") + n, Look::AnswerBox));
        frame->box = box;
        expressions.labels[q - 1] = label;
        expressions.boxes[q - 1] = box;
        expressions.dots[q - 1] = dots;
        expressions.remainders[q - 1] = remainder;
        expressions.frames[q - 1] = frame;
        registry.registerControl(ControlId::expressionLabel(q), label);
        registry.registerControl(ControlId::expressionBox(q), box);
        registry.registerControl(ControlId::remainderBox(q), remainder);
        registry.registerControl(ControlId::expressionFrame(q), frame);
        registry.registerControl(ControlId::remainderDots(q), dots);
    }
    // Tab and Enter walk answer, remainder, next answer; Enter after the last goes to "检查".
    MainWindow& w = *this;
    for (int q = 0; q < SlotCount; ++q) {
        QLineEdit* box = expressions.boxes[q];
        QLineEdit* remainder = expressions.remainders[q];
        QWidget* next = q + 1 < SlotCount ? static_cast<QWidget*>(expressions.boxes[q + 1])
                                          : controls.checkButton;
        auto focus = [](QWidget* target) {
            if (target->isVisible()) target->setFocus(Qt::TabFocusReason);
        };
        connect(box, &QLineEdit::returnPressed, this,
                [=] { focus(remainder->isHidden() ? next : static_cast<QWidget*>(remainder)); });
        connect(remainder, &QLineEdit::returnPressed, this, [=] { focus(next); });
        setTabOrder(box, remainder);
        if (q + 1 < SlotCount) setTabOrder(remainder, expressions.boxes[q + 1]);
    }
    for (QLineEdit* last :
         {expressions.boxes[SlotCount - 1], expressions.remainders[SlotCount - 1]})
        connect(last, &QLineEdit::textChanged, this, [&w] { RevealCheckButton(w); });
    if (accessibilityActive && questionsNamed) NameAnswerBoxes(*this);
}

void MainWindow::arrangeExpressionSlots(const QList<bool>& remainders) {
    for (int q = 1; q <= SlotCount; ++q) {
        const bool withRemainder = remainders.value(q - 1);
        const ExpressionSlot& slot = withRemainder ? RemainderSlot : PlainSlot;
        expressions.labels[q - 1]->setGeometry(placed(slot.label, q));
        expressions.boxes[q - 1]->setGeometry(placed(slot.box, q));
        expressions.frames[q - 1]->setGeometry(placed(slot.frame, q));
        expressions.dots[q - 1]->setGeometry(placed(slot.dots, q));
        expressions.remainders[q - 1]->setGeometry(placed(slot.remainder, q));
        expressions.dots[q - 1]->setVisible(withRemainder);
        expressions.remainders[q - 1]->setVisible(withRemainder);
    }
}

void MainWindow::bindEvents() {
    MainControls& c = controls;
    MainWindow& w = *this;
    connect(c.modeTabs, &QTabWidget::currentChanged, this, [&w] { SwitchMode(w); });
    // One reading of the range a keystroke: the warnings and the options in words take it.
    connect(c.rangeMax, &QLineEdit::textChanged, this,
            [&w] { ValidateRange(w, *w.controls.rangeMin); });
    connect(c.rangeMin, &QLineEdit::textChanged, this,
            [&w] { ValidateRange(w, *w.controls.rangeMax); });
    blinkTimer.callOnTimeout(this, [&w] { BlinkRangeFrames(w); });
    connect(c.generateButton, &QPushButton::clicked, this, [&w] { GenerateWorksheet(w); });
    revealTimer.callOnTimeout(this, [&w] { AdvanceCover(w); });
    connect(grid.answerBoxes[SlotCount - 1], &QLineEdit::textChanged, this,
            [&w] { RevealCheckButton(w); });
    connect(c.checkButton, &QPushButton::clicked, this, [&w] { CheckAnswers(w); });
    connect(c.printButton, &QPushButton::clicked, this, [&w] { OpenPrintPreview(w); });
    // The 题型 menu is made on the button's first press, which then opens it; later presses open
    // it as any tool button opens its menu.
    connect(c.formButton, &QToolButton::pressed, this, [&w] {
        if (w.controls.formButton->menu()) return;
        formMenu(w);
        w.controls.formButton->showMenu();
    });
    connect(c.brackets, &QCheckBox::toggled, this, [&w](bool on) { SetBrackets(w, on); });
    static_cast<PupilChooser*>(c.pupil)->beforeFirstPopup = [&w] { ListPupils(w); };
    connect(c.pupil, &QComboBox::activated, this,
            [&w](int index) { ChoosePupil(w, w.controls.pupil->itemText(index)); });
    connect(c.pupil->lineEdit(), &QLineEdit::editingFinished, this,
            [&w] { ChoosePupil(w, w.controls.pupil->currentText()); });
    connect(c.mistakeBookButton, &QPushButton::clicked, this, [&w] { OpenMistakeBook(w); });
    record.writer.setListener(
        [&w](const RecordStore::Outcome& outcome) { TellRecordOutcome(w, outcome); });

    // Enter moves on to the next answer, as Tab does; after the last one, to "检查" once shown.
    for (int q = 0; q < SlotCount; ++q) {
        QWidget* next =
            q + 1 < SlotCount ? static_cast<QWidget*>(grid.answerBoxes[q + 1]) : c.checkButton;
        connect(grid.answerBoxes[q], &QLineEdit::returnPressed, next, [next] {
            if (next->isVisible()) next->setFocus(Qt::TabFocusReason);
        });
    }
}

void LayoutMainWindow(MainWindow& window) {
    MainControls& c = window.controls;
    window.resize(564, window.height());
    window.resize(window.width(), 638);
    c.modeTabs->resize(558, c.modeTabs->height());
    c.modeTabs->resize(c.modeTabs->width(), 558);
    c.cover->move(c.cover->x(), CoverTop::Rest);
    c.cover->move(0, c.cover->y());
    c.questionGroup->move(1, c.questionGroup->y());
    c.questionGroup->move(c.questionGroup->x(), 51);
    c.expressionGroup->move(1, c.expressionGroup->y());
    c.expressionGroup->move(c.expressionGroup->x(), 51);
}
