// Start-up state, the main window's controls and stacking, the shared routines.

#include "app/run.h"
#include "app/worksheet_routines.h"
#include "test_app.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TestFoundation : public QObject {
    Q_OBJECT

private slots:
    void startUpState();
    void slotTablesFollowTheNames();
    void emptyReferenceIsHarmless();

    void topControls_data();
    void topControls();
    void layoutAtOpening();
    void topBarInOrder();
    void gridInOrder();
    void gridAppearance();
    void themeFontsAndColoursDoNotReachTheControls();
    void stacking();
    void longOperandsShowEveryDigit();
    void timersStoppedAndTabsInOrder();

    void sharedRoutinesBeforeAnyWorksheet();
    void rangeWarningOrderAndFocus();
    void realMessageBoxKeepsTimersTicking();
    void normalEndReleasesState_data();
    void normalEndReleasesState();
};

void TestFoundation::startUpState() {
    TestApp app;
    const WorksheetState& s = app.state;
    QCOMPARE(s.operandLabels.size(), size_t(100));
    QCOMPARE(s.answerBoxes.size(), size_t(50));
    QCOMPARE(s.wrongFrames.size(), size_t(50));
    QCOMPARE(s.operatorLabels.size(), size_t(50));
    for (const SlotTable* table :
         {&s.operandLabels, &s.answerBoxes, &s.wrongFrames, &s.operatorLabels})
        for (const ControlRef& ref : *table)
            QVERIFY(ref.isEmpty());
    QVERIFY(s.answerKey.isEmpty());
    QCOMPARE(s.wrongCount, 0);
}

void TestFoundation::slotTablesFollowTheNames() {
    TestApp app;
    MainWindow& w = *app.window;
    auto names = [&](const SlotTable& table) {
        QStringList list;
        for (int position = 1; position <= int(table.size()); ++position)
            list << w.registry.widget(slotAt(table, position))->objectName();
        return list;
    };
    for (int round = 0; round < 2; ++round) { // a second run writes the same values
        BuildSlotTables(app.state);
        const QStringList operands = names(app.state.operandLabels);
        QCOMPARE(operands.size(), 100);
        QCOMPARE(operands.first(), QStringLiteral("标签_加减1"));
        QCOMPARE(operands.last(), QStringLiteral("标签_加减100"));
        const QStringList operators = names(app.state.operatorLabels);
        const QStringList boxes = names(app.state.answerBoxes);
        const QStringList frames = names(app.state.wrongFrames);
        for (int q = 1; q <= 50; ++q) {
            QCOMPARE(operands[2 * q - 2], QStringLiteral("标签_加减%1").arg(2 * q - 1));
            QCOMPARE(operators[q - 1], QStringLiteral("标签_加符%1").arg(q));
            QCOMPARE(boxes[q - 1], QStringLiteral("编辑框_答题%1").arg(q));
            QCOMPARE(frames[q - 1], QStringLiteral("图片框_错题%1").arg(q));
        }
    }
}

void TestFoundation::emptyReferenceIsHarmless() {
    TestApp app;
    MainWindow& w = *app.window;
    const ControlRef empty;
    QCOMPARE(w.registry.widget(empty), nullptr);
    QCOMPARE(w.registry.slotText(empty), QString());
    w.registry.setSlotText(empty, QStringLiteral("9"));
    w.registry.setShown(empty, true);
    QCOMPARE(w.registry.slotText(ControlRef{ControlId::PrintWindow, ControlId::answerBox(1)}),
             QString());
    // Nothing in the window changed.
    for (QLineEdit* box : w.grid.answerBoxes)
        QVERIFY(box->text().isEmpty());
    for (QLabel* frame : w.grid.wrongFrames)
        QVERIFY(frame->isHidden());
}

void TestFoundation::topControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    auto row = [](const char* name, const char* cls, const char* text, bool shown) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromLatin1(cls)
                            << QString::fromUtf8(text) << shown;
    };
    row("标签_最大", "QLabel", "最大数值：", true);
    row("编辑框_最大", "QLineEdit", "0", true);
    row("图片框1", "QLabel", "", false);
    row("标签_最小", "QLabel", "最小数值：", true);
    row("编辑框_最小", "QLineEdit", "0", true);
    row("图片框2", "QLabel", "", false);
    row("选择框1", "QCheckBox", "带括号", false);
    row("按钮_题型", "QToolButton", "题型", true);
    row("按钮_打印", "QPushButton", "打印", false);
    row("按钮_出题", "QPushButton", "出题", true);
    row("按钮_检查", "QPushButton", "检查", false);
    row("选择夹_选择方式", "QTabWidget", "", true);
    row("分组框_加减乘除", "QGroupBox", "", true);
    row("分组框_综合", "QGroupBox", "", false);
    row("标签_遮盖", "QLabel", "", true);
    row("透明标签_错题2", "QLabel", "", false);
}

void TestFoundation::topControls() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    TestApp app;
    MainWindow& w = *app.window;
    const auto found = w.findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QCOMPARE(found.size(), 1);
    QWidget* control = found.first();
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    const auto* button = qobject_cast<QAbstractButton*>(control);
    QCOMPARE(button ? button->text() : textOf(control), text);
    QCOMPARE(!control->isHidden(), shown);
}

// What the window's creation leaves: the working size, the tab control's page under the two
// group boxes, and the cover at rest over the question area.
void TestFoundation::layoutAtOpening() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    QCOMPARE(w.size(), QSize(564, 638));
    QCOMPARE(c.modeTabs->geometry(), QRect(0, 30, 558, 558));
    QCOMPARE(c.cover->geometry(), QRect(0, 52, 560, 600));
    QCOMPARE(c.questionGroup->geometry(), QRect(1, 51, 558, 558));
    QCOMPARE(c.expressionGroup->geometry(), c.questionGroup->geometry());
}

// The top bar: each range frame rings its box, 2 pixels at the left, top and right and 1 below;
// each caption starts left of its box; the range controls sit above the tab strip, and the three
// buttons side by side, left to right, clear of the tab headers.
void TestFoundation::topBarInOrder() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    const struct {
        QLabel* caption;
        QLineEdit* box;
        QLabel* frame;
    } ranges[] = {{c.labelMax, c.rangeMax, c.rangeFrameMax},
                  {c.labelMin, c.rangeMin, c.rangeFrameMin}};
    for (const auto& range : ranges) {
        const QRect box = range.box->geometry();
        QCOMPARE(range.frame->geometry(), box.adjusted(-2, -2, 2, 1));
        QVERIFY(range.caption->x() < box.x());
        for (const QWidget* part :
             {static_cast<QWidget*>(range.caption), static_cast<QWidget*>(range.box),
              static_cast<QWidget*>(range.frame)})
            QVERIFY2(part->geometry().bottom() < c.modeTabs->y(), qPrintable(part->objectName()));
    }
    QVERIFY(c.rangeMax->geometry().right() < c.rangeMin->x());

    const QRect headers(c.modeTabs->tabBar()->mapTo(&w, QPoint(0, 0)),
                        c.modeTabs->tabBar()->size());
    const QPushButton* buttons[] = {c.printButton, c.generateButton, c.checkButton};
    for (int i = 0; i < 3; ++i) {
        const QRect button = buttons[i]->geometry();
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(button));
        QVERIFY2(!button.intersects(headers), qPrintable(buttons[i]->objectName()));
        QCOMPARE(button.size(), buttons[0]->size());
        QCOMPARE(button.y(), buttons[0]->y());
        if (i > 0) QVERIFY(buttons[i - 1]->geometry().right() < button.left());
    }
}

namespace {

// The seven controls of one slot in the grid, left to right; the frame rings the answer box.
struct SlotControls {
    QLabel* number = nullptr;
    QLabel* left = nullptr;
    QLabel* sign = nullptr;
    QLabel* right = nullptr;
    QLabel* equals = nullptr;
    QLineEdit* box = nullptr;
    QLabel* frame = nullptr;

    QList<QWidget*> inLine() const { return {number, left, sign, right, equals, box}; }
};

} // namespace

// The grid's names are complete and unique, no two of its controls overlap, each frame rings
// its answer box, each slot reads left to right on one line, and grid keep to their rows and
// columns.
void TestFoundation::gridInOrder() {
    TestApp app;
    QGroupBox* group = app.window->controls.questionGroup;
    const auto children = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QStringList names;
    for (const QWidget* child : children)
        names << child->objectName();
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QCOMPARE(names.size(), 7 * SlotCount + 1); // and the notice

    const auto named = [group](const QString& name) {
        return group->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    };
    QList<SlotControls> grid;
    QList<QWidget*> placed{app.window->controls.notice};
    for (int q = 1; q <= SlotCount; ++q) {
        SlotControls s;
        s.number = qobject_cast<QLabel*>(named(QStringLiteral("标签%1").arg(453 - q)));
        s.left = qobject_cast<QLabel*>(named(QStringLiteral("标签_加减%1").arg(2 * q - 1)));
        s.sign = qobject_cast<QLabel*>(named(QStringLiteral("标签_加符%1").arg(q)));
        s.right = qobject_cast<QLabel*>(named(QStringLiteral("标签_加减%1").arg(2 * q)));
        s.box = qobject_cast<QLineEdit*>(named(QStringLiteral("编辑框_答题%1").arg(q)));
        s.frame = qobject_cast<QLabel*>(named(QStringLiteral("图片框_错题%1").arg(q)));
        QVERIFY2(s.number && s.left && s.sign && s.right && s.box && s.frame,
                 qPrintable(QStringLiteral("slot %1").arg(q)));
        // The equals sign is the label between the right operand and the answer box.
        for (QWidget* child : children) {
            auto* label = qobject_cast<QLabel*>(child);
            if (label && label->text() == QStringLiteral("=") && label->x() > s.right->x() &&
                label->x() < s.box->x() &&
                std::abs(label->geometry().center().y() - s.box->geometry().center().y()) <= 1)
                s.equals = label;
        }
        QVERIFY2(s.equals, qPrintable(QStringLiteral("slot %1 has no equals sign").arg(q)));
        QVERIFY(QRegularExpression(QStringLiteral("^标签\\d+$"))
                    .match(s.equals->objectName())
                    .hasMatch());
        QCOMPARE(s.number->text(), QStringLiteral("%1：").arg(q));
        QCOMPARE(s.left->text(), QStringLiteral("110"));
        QCOMPARE(s.sign->text(), QStringLiteral("-"));
        QCOMPARE(s.right->text(), QStringLiteral("110"));
        QVERIFY(s.box->text().isEmpty() && !s.box->isHidden());
        QVERIFY(s.frame->isHidden());
        grid << s;
        placed << s.inLine();
    }

    // Inside the group box and clear of each other and of the notice; a frame touches only the
    // box it rings.
    const QRect area(QPoint(0, 0), group->size());
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (placed[i] != app.window->controls.notice)
            QVERIFY2(area.contains(placed[i]->geometry()), qPrintable(placed[i]->objectName()));
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                     qPrintable(placed[i]->objectName() + u' ' + placed[j]->objectName()));
    }
    for (const SlotControls& s : grid) {
        const QRect frame = s.frame->geometry();
        const QRect box = s.box->geometry();
        QVERIFY(area.contains(frame));
        for (QWidget* other : placed)
            if (other != s.box)
                QVERIFY2(!frame.intersects(other->geometry()),
                         qPrintable(s.frame->objectName() + u' ' + other->objectName()));
        for (const SlotControls& t : grid)
            if (t.frame != s.frame) QVERIFY(!frame.intersects(t.frame->geometry()));
        // A rim of 4 pixels at the left and right, and 4 or 5 above and below, 9 in all.
        const int top = box.top() - frame.top();
        const int bottom = frame.bottom() - box.bottom();
        QCOMPARE(box.left() - frame.left(), 4);
        QCOMPARE(frame.right() - box.right(), 4);
        QVERIFY2((top == 4 || top == 5) && top + bottom == 9, qPrintable(s.frame->objectName()));
    }

    // Each slot on one line, left to right; rows 42 pixels apart; columns left to right.
    const int firstLine = grid[0].box->geometry().center().y();
    for (int q = 1; q <= SlotCount; ++q) {
        const SlotControls& s = grid[q - 1];
        const QList<QWidget*> line = s.inLine();
        for (qsizetype i = 0; i < line.size(); ++i) {
            QCOMPARE(line[i]->geometry().center().y(), firstLine + 42 * ((q - 1) / 4));
            if (i > 0) QVERIFY(line[i - 1]->geometry().right() < line[i]->x());
        }
        if ((q - 1) % 4 > 0) QVERIFY(grid[q - 2].frame->geometry().right() < s.number->x());
    }
    QVERIFY(app.window->controls.notice->wordWrap());
}

void TestFoundation::gridAppearance() {
    TestApp app;
    const MainControls& c = app.window->controls;
    const GridControls& g = app.window->grid;
    const QColor red(255, 0, 0);
    QLabel* operand = g.operandLabels[16];
    QLabel* sign = g.operatorLabels[8];
    QCOMPARE(operand->alignment(), Qt::AlignCenter);
    QCOMPARE(operand->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(operand->autoFillBackground());
    // A three-digit operand fits its 18-pixel label; the signs use a 14-pixel normal font.
    QVERIFY(operand->fontMetrics().horizontalAdvance(QStringLiteral("888")) <= operand->width());
    QVERIFY(operand->fontMetrics().height() <= operand->height() + 1);
    QCOMPARE(sign->font().pixelSize(), 14);
    QCOMPARE(sign->font().weight(), QFont::Normal);
    QVERIFY(QFontInfo(operand->font()).family().contains(QStringLiteral("CJK")));
    QCOMPARE(g.wrongFrames[3]->palette().color(QPalette::Window), red);
    QCOMPARE(c.rangeFrameMax->palette().color(QPalette::Window), red);
    QCOMPARE(c.notice->palette().color(QPalette::WindowText), red);
    QCOMPARE(c.questionGroup->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(c.labelMax->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The captions fit their labels whatever the mode shows.
    QVERIFY(c.labelMax->fontMetrics().horizontalAdvance(QStringLiteral("最大被乘/除数：")) <=
            c.labelMax->width());
    QVERIFY(c.labelMin->fontMetrics().horizontalAdvance(QStringLiteral("最大乘/除数：")) <=
            c.labelMin->width());
    // The sizes the window system shows, so no large picture is decoded at start.
    QCOMPARE(app.window->windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Vevuzov    --By：Viziri"));
}

// A platform theme may give edit boxes, buttons and labels fonts and colours of their own; the
// window's face and size and the question area's colours still reach every control under them.
void TestFoundation::themeFontsAndColoursDoNotReachTheControls() {
    const QFont appFont = QApplication::font();
    const QPalette appPalette = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(appFont);
        QApplication::setPalette(appPalette);
    });
    QFont themeFont(QStringLiteral("DejaVu Serif"));
    themeFont.setPixelSize(23);
    QPalette themePalette = appPalette;
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text})
        themePalette.setColor(role, QColor(40, 60, 80));
    // A dark theme's colours for every widget, and a font and colours of their own for some.
    QApplication::setPalette(themePalette);
    for (const char* kind : {"QLineEdit", "QPushButton", "QLabel", "QTabBar"}) {
        QApplication::setFont(themeFont, kind);
        QApplication::setPalette(themePalette, kind);
    }

    TestApp app;
    const MainControls& c = app.window->controls;
    const GridControls& g = app.window->grid;
    const QList<QWidget*> controls = {g.answerBoxes[7],
                                      c.rangeMax,
                                      c.generateButton,
                                      g.operandLabels[3],
                                      c.labelMax,
                                      c.notice,
                                      static_cast<QWidget*>(c.modeTabs->tabBar())};
    for (QWidget* control : controls) {
        QCOMPARE(control->font().pixelSize(), 11);
        QVERIFY2(QFontInfo(control->font()).family().contains(QStringLiteral("CJK")),
                 qPrintable(control->objectName()));
    }
    QCOMPARE(g.operatorLabels[4]->font().pixelSize(), 14);
    for (QLineEdit* box : {g.answerBoxes[7], c.rangeMax}) {
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    }
    for (QLabel* label : {g.operandLabels[3], g.operatorLabels[4]}) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(c.labelMax->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(c.notice->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(c.notice->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(g.wrongFrames[2]->palette().color(QPalette::Window), QColor(255, 0, 0));
}

void TestFoundation::stacking() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    const GridControls& g = w.grid;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The cover hides the whole question area; the tab headers above it stay visible.
    QCOMPARE(w.childAt(280, 300), c.cover);
    QCOMPARE(w.childAt(280, 600), c.cover);
    QVERIFY(c.modeTabs->isAncestorOf(w.childAt(20, 40)));

    // A shown frame is a red rim around its answer box; the box stays on top.
    g.wrongFrames[6]->show();
    const QRect frame = g.wrongFrames[6]->geometry();
    QCOMPARE(c.questionGroup->childAt(frame.center()), g.answerBoxes[6]);
    QCOMPARE(c.questionGroup->childAt(frame.topLeft() + QPoint(1, 1)), g.wrongFrames[6]);
    QCOMPARE(c.questionGroup->childAt(frame.bottomRight() - QPoint(1, 1)), g.wrongFrames[6]);

    // Range boxes lie in front of their red frames and of the caption labels they overlap.
    c.rangeFrameMax->show();
    c.rangeFrameMin->show();
    QCOMPARE(w.childAt(c.rangeMax->geometry().center()), c.rangeMax);
    QCOMPARE(w.childAt(83, 7), c.rangeFrameMax);
    QCOMPARE(w.childAt(c.rangeMin->geometry().center()), c.rangeMin);
    QCOMPARE(w.childAt(203, 7), c.rangeFrameMin);
    QCOMPARE(w.childAt(86, 15), c.rangeMax); // where 标签_最大 overlaps the box
}

// A number wider than its label is drawn narrower, so a change in its first or last digit shows;
// a label that only cut the text off at both ends would show the same middle digits.
void TestFoundation::longOperandsShowEveryDigit() {
    TestApp app;
    QLabel* operand = app.window->grid.operandLabels[0];
    auto drawn = [operand](const char* text) {
        operand->setText(QString::fromLatin1(text));
        return operand->grab().toImage();
    };
    QVERIFY(drawn("2147483647") != drawn("2147483640"));
    QVERIFY(drawn("1147483647") != drawn("2147483647"));
    QCOMPARE(operand->size(), QSize(18, 16));
}

void TestFoundation::timersStoppedAndTabsInOrder() {
    TestApp app;
    MainWindow& w = *app.window;
    for (const char* name : {"时钟_计时", "时钟_错误", "时钟_闪烁提示"}) {
        QTimer* timer = w.findChild<QTimer*>(QString::fromUtf8(name));
        QVERIFY(timer);
        QCOMPARE(period(*timer), 0);
    }
    const QStringList tabs = {"加法运算", "减法运算", "加减运算", "乘法运算",
                              "除法运算", "乘除运算", "综合运算"};
    QCOMPARE(w.controls.modeTabs->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(w.controls.modeTabs->tabText(i), tabs[i]);
    QCOMPARE(w.currentMode(), OperationMode::Addition);
}

void TestFoundation::sharedRoutinesBeforeAnyWorksheet() {
    TestApp app;
    MainWindow& w = *app.window;
    for (int q = 0; q < 50; ++q) {
        w.grid.wrongFrames[q]->show();
        w.grid.answerBoxes[q]->setText(QString::number(q));
    }
    // Emptying the last box changes its text, but must not bring the check button back.
    w.controls.checkButton->hide();
    HideWrongFrames(w);
    ClearAnswerBoxes(w);
    for (int q = 0; q < 50; ++q) {
        QVERIFY(w.grid.wrongFrames[q]->isHidden());
        QVERIFY(w.grid.answerBoxes[q]->text().isEmpty());
    }
    QVERIFY(w.controls.checkButton->isHidden());
}

void TestFoundation::rangeWarningOrderAndFocus() {
    TestApp app;
    MainWindow& w = *app.window;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.controls.rangeMin->setFocus();

    // What each box sees while it is open: the blinking and the focus come after it closes.
    QList<int> periodsWhileOpen;
    QList<bool> maxFocusedWhileOpen;
    app.messages->whileOpen = [&] {
        periodsWhileOpen << period(w.blinkTimer);
        maxFocusedWhileOpen << w.controls.rangeMax->hasFocus();
    };
    ShowRangeWarning(w, RangeWarning::BadRange);
    ShowRangeWarning(w, RangeWarning::NarrowRange);

    QCOMPARE(app.messages->titles, QStringList(2, QStringLiteral("温馨提示您：")));
    QCOMPARE(app.messages->texts,
             (QStringList{QStringLiteral("您的输入有误，请检查！！"),
                          QStringLiteral("您输入的最大值和最小值相差太小，"
                                         "重复的可能性大大增加，请重新输入。")}));
    QCOMPARE(periodsWhileOpen, (QList<int>{0, 500}));
    QCOMPARE(maxFocusedWhileOpen, (QList<bool>{false, true}));
    QCOMPARE(period(w.blinkTimer), 500);
    QVERIFY(w.controls.rangeMax->hasFocus());
}

void TestFoundation::realMessageBoxKeepsTimersTicking() {
    TestApp app;
    Platform real = realPlatform();
    MainWindow& w = *app.window;
    w.show();

    int ticks = 0;
    QTimer ticker;
    ticker.callOnTimeout(&ticker, [&] { ++ticks; });
    ticker.start(10);

    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttons = 0;
    QTimer closer;
    closer.callOnTimeout(&closer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || ticks < 5) return;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(20);

    const int ticksBefore = ticks;
    real.messages->information(&w, RangeWarning::Title, RangeWarning::BadRange);
    QVERIFY(ticks - ticksBefore >= 5); // the timer went on inside the box's own event loop
    QCOMPARE(seenTitle, RangeWarning::Title);
    QCOMPARE(seenText, RangeWarning::BadRange);
    QCOMPARE(seenIcon, QMessageBox::Information);
    QCOMPARE(buttons, 1);
}

// Closing the window ends the program with 0; an exit asked for with another code ends it with
// that code.
void TestFoundation::normalEndReleasesState_data() {
    QTest::addColumn<int>("exitCode");
    QTest::newRow("window closed") << 0;
    QTest::newRow("exit with 3") << 3;
}

void TestFoundation::normalEndReleasesState() {
    QFETCH(int, exitCode);
    Platform platform;
    auto messages = std::make_unique<FakeMessageBoxes>();
    platform.messages = std::move(messages);
    platform.seeds = makeSeedSequence(3);
    WorksheetState state;
    bool sawWindow = false;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<MainWindow*>(top)) {
                sawWindow = state.operandLabels.size() == 100 && window->isVisible();
                if (exitCode == 0)
                    window->close();
                else
                    QApplication::exit(exitCode);
            }
    });
    QCOMPARE(runVevuzov(state, platform), exitCode);
    QVERIFY(sawWindow);
    QVERIFY(state.operandLabels.empty() && state.answerBoxes.empty() && state.wrongFrames.empty() &&
            state.operatorLabels.empty() && state.answerKey.isEmpty());
}

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
