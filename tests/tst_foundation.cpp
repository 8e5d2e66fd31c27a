// Start-up state, the main window's controls and stacking, the shared routines, the readings.

#include "app/readings.h"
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
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <limits>

class TestFoundation : public QObject {
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void truncation();

    void startUpState();
    void slotTablesFollowTheNames();
    void emptyReferenceIsHarmless();

    void topControls_data();
    void topControls();
    void gridGeometry();
    void gridAppearance();
    void themeFontsAndColoursDoNotReachTheControls();
    void stacking();
    void longOperandsShowEveryDigit();
    void timersStoppedAndTabsInOrder();

    void sharedRoutinesBeforeAnyWorksheet();
    void rangeWarningOrderAndFocus();
    void realMessageBoxKeepsTimersTicking();
    void normalEndReleasesState();
};

void TestFoundation::readings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<qint64>("integer");

    QTest::newRow("plain") << "42" << 42.0 << qint64(42);
    QTest::newRow("negative") << "-17" << -17.0 << qint64(-17);
    QTest::newRow("minus zero") << "-0" << 0.0 << qint64(0);
    QTest::newRow("fraction truncates") << "7.9" << 7.9 << qint64(7);
    QTest::newRow("negative fraction truncates") << "-2.5" << -2.5 << qint64(-2);
    QTest::newRow("leading point") << ".5" << 0.5 << qint64(0);
    QTest::newRow("leading plus") << "+8" << 8.0 << qint64(8);
    QTest::newRow("blanks around") << "  12\t" << 12.0 << qint64(12);
    QTest::newRow("ideographic space") << QString::fromUtf8("\u3000３\u3000") << 3.0 << qint64(3);
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３") << 123.0 << qint64(123);
    QTest::newRow("full-width minus and point")
        << QString::fromUtf8("－４．５") << -4.5 << qint64(-4);
    QTest::newRow("mathematical minus") << QString::fromUtf8("−100") << -100.0 << qint64(-100);
    QTest::newRow("small minus") << QString::fromUtf8("﹣7.5") << -7.5 << qint64(-7);
    QTest::newRow("two minus signs") << QString::fromUtf8("−﹣1") << 0.0 << qint64(0);
    QTest::newRow("empty") << "" << 0.0 << qint64(0);
    QTest::newRow("only blanks") << "   " << 0.0 << qint64(0);
    QTest::newRow("letters") << "abc" << 0.0 << qint64(0);
    QTest::newRow("exponent is not decimal") << "1e5" << 0.0 << qint64(0);
    QTest::newRow("blank inside") << "1 2" << 0.0 << qint64(0);
    QTest::newRow("two points") << "1.2.3" << 0.0 << qint64(0);
    QTest::newRow("sign alone") << "-" << 0.0 << qint64(0);
    QTest::newRow("sign after digits") << "5-" << 0.0 << qint64(0);
    QTest::newRow("hex") << "0x10" << 0.0 << qint64(0);
    QTest::newRow("beyond 2^53 exact")
        << "9007199254740993" << 9007199254740992.0 << qint64(9007199254740993LL);
    QTest::newRow("largest 64-bit")
        << "9223372036854775807" << 9223372036854775807.0 << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest 64-bit")
        << "-9223372036854775808" << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << 9223372036854775808.0 << qint64(0);
    QTest::newRow("far beyond 64 bits")
        << "-123456789012345678901234567890" << -123456789012345678901234567890.0 << qint64(0);
    QTest::newRow("beyond double") << QString(400, u'9') << 0.0 << qint64(0);
}

void TestFoundation::readings() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qint64, integer);
    QCOMPARE(readNumber(text), number);
    QCOMPARE(readInteger(text), integer);
}

void TestFoundation::truncation() {
    QCOMPARE(Trunc(7.9), qint64(7));
    QCOMPARE(Trunc(-2.5), qint64(-2));
    QCOMPARE(Trunc(std::numeric_limits<double>::infinity()), qint64(0));
    QCOMPARE(Trunc(std::numeric_limits<double>::quiet_NaN()), qint64(0));
    QCOMPARE(Trunc(1e19), qint64(0));
    QCOMPARE(Trunc(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    QCOMPARE(numberToText(-305), QStringLiteral("-305"));
    QCOMPARE(numberToText(0), QStringLiteral("0"));
}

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
            list << w.widget(slotAt(table, position))->objectName();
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
    QCOMPARE(w.widget(empty), nullptr);
    QCOMPARE(w.text(empty), QString());
    w.setText(empty, QStringLiteral("9"));
    w.setShown(empty, true);
    QCOMPARE(w.text(ControlRef{ControlId::PrintWindow, ControlId::answerBox(1)}), QString());
    // Nothing in the window changed.
    for (QLineEdit* box : w.controls.answerBoxes)
        QVERIFY(box->text().isEmpty());
    for (QLabel* frame : w.controls.wrongFrames)
        QVERIFY(frame->isHidden());
}

void TestFoundation::topControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry"); // after the window's own layout step
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    auto row = [](const char* name, const char* cls, QRect g, const char* text, bool shown) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromLatin1(cls) << g
                            << QString::fromUtf8(text) << shown;
    };
    row("标签_最大", "QLabel", {0, 8, 90, 16}, "最大数值：", true);
    row("编辑框_最大", "QLineEdit", {84, 8, 40, 19}, "0", true);
    row("图片框1", "QLabel", {82, 6, 44, 22}, "", false);
    row("标签_最小", "QLabel", {128, 8, 79, 16}, "最小数值：", true);
    row("编辑框_最小", "QLineEdit", {204, 8, 40, 19}, "0", true);
    row("图片框2", "QLabel", {202, 6, 44, 22}, "", false);
    row("选择框1", "QCheckBox", {269, 10, 72, 16}, "带括号", false);
    row("按钮_打印", "QPushButton", {414, 4, 40, 38}, "打印", false);
    row("按钮_出题", "QPushButton", {464, 4, 40, 38}, "出题", true);
    row("按钮_检查", "QPushButton", {515, 4, 40, 38}, "检查", false);
    row("选择夹_选择方式", "QTabWidget", {0, 30, 558, 558}, "", true);
    row("分组框_加减乘除", "QGroupBox", {1, 51, 558, 558}, "", true);
    row("分组框_综合", "QGroupBox", {1, 51, 558, 558}, "", false);
    row("标签_遮盖", "QLabel", {0, 52, 560, 600}, "", true);
    row("透明标签_错题2", "QLabel", {218, 64, 25, 31}, "", false);
}

void TestFoundation::topControls() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    TestApp app;
    MainWindow& w = *app.window;
    QCOMPARE(w.size(), QSize(564, 638));
    QWidget* control = w.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(textOf(control) + (qobject_cast<QAbstractButton*>(control)
                                    ? static_cast<QAbstractButton*>(control)->text()
                                    : QString()),
             text);
    QCOMPARE(!control->isHidden(), shown);
}

namespace {

struct Column {
    const char* prefix;
    int w, h, top;
    int left[4];
};

} // namespace

void TestFoundation::gridGeometry() {
    TestApp app;
    QGroupBox* group = app.window->controls.questionGroup;
    const int equalsNames[50] = {401, 399, 397, 395, 387, 390, 392, 394, 379, 382, 384, 386, 377,
                                 375, 373, 371, 369, 367, 365, 363, 361, 359, 357, 355, 353, 351,
                                 349, 347, 345, 343, 341, 339, 337, 335, 333, 331, 329, 327, 325,
                                 323, 321, 319, 317, 315, 313, 307, 305, 303, 311, 309};
    for (int q = 1; q <= 50; ++q) {
        const int r = (q - 1) / 4, c = (q - 1) % 4;
        const int dy = 42 * r;
        // Column 0's operand and operator labels sit 1 px right in rows 1, 3-5, 10, 11 and 2 px
        // in row 2; column 1's equals sign sits at 227 in rows 1-5 and 10-12; the frames of
        // rows 7, 8, 11 and 12 start 1 px higher.
        int shift = 0;
        if (c == 0 && r == 2)
            shift = 2;
        else if (c == 0 && QList<int>{1, 3, 4, 5, 10, 11}.contains(r))
            shift = 1;
        const int equalsLeft =
            (c == 1 && ((r >= 1 && r <= 5) || r >= 10)) ? 227 : QList<int>{88, 226, 365, 503}[c];
        const int frameTop = QList<int>{7, 8, 11, 12}.contains(r) ? 17 : 18;

        struct Expect {
            QString name;
            QRect geometry;
            QString text;
        };
        const Expect expected[] = {
            {QStringLiteral("标签%1").arg(453 - q),
             {QList<int>{8, 146, 284, 424}[c], 24 + dy, 16, 16},
             QStringLiteral("%1：").arg(q)},
            {QStringLiteral("标签_加减%1").arg(2 * q - 1),
             {QList<int>{27, 165, 304, 442}[c] + shift, 24 + dy, 18, 16},
             QStringLiteral("110")},
            {QStringLiteral("标签_加符%1").arg(q),
             {QList<int>{49, 187, 326, 464}[c] + shift, 24 + dy, 11, 16},
             QStringLiteral("-")},
            {QStringLiteral("标签_加减%1").arg(2 * q),
             {QList<int>{66, 205, 344, 482}[c] + shift, 24 + dy, 18, 16},
             QStringLiteral("110")},
            {QStringLiteral("标签%1").arg(equalsNames[q - 1]),
             {equalsLeft, 24 + dy, 11, 16},
             QStringLiteral("=")},
            {QStringLiteral("编辑框_答题%1").arg(q),
             {QList<int>{104, 242, 380, 519}[c], 22 + dy, 33, 20},
             QString()},
            {QStringLiteral("图片框_错题%1").arg(q),
             {QList<int>{100, 238, 376, 515}[c], frameTop + dy, 41, 29},
             QString()},
        };
        for (const Expect& e : expected) {
            QWidget* control = group->findChild<QWidget*>(e.name, Qt::FindDirectChildrenOnly);
            QVERIFY2(control, qPrintable(e.name));
            QCOMPARE(control->geometry(), e.geometry);
            QCOMPARE(textOf(control), e.text);
        }
        QVERIFY(!app.window->controls.answerBoxes[q - 1]->isHidden());
        QVERIFY(app.window->controls.wrongFrames[q - 1]->isHidden());
    }
    QLabel* notice = group->findChild<QLabel*>(QStringLiteral("标签1"));
    QVERIFY(notice);
    QCOMPARE(notice->geometry(), QRect(289, 515, 262, 44));
    QVERIFY(notice->wordWrap());
}

void TestFoundation::gridAppearance() {
    TestApp app;
    const MainControls& c = app.window->controls;
    const QColor red(255, 0, 0);
    QLabel* operand = c.operandLabels[16];
    QLabel* sign = c.operatorLabels[8];
    QCOMPARE(operand->alignment(), Qt::AlignCenter);
    QCOMPARE(operand->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(operand->autoFillBackground());
    // A three-digit operand fits its 18-pixel label; the signs use a 14-pixel normal font.
    QVERIFY(operand->fontMetrics().horizontalAdvance(QStringLiteral("888")) <= operand->width());
    QVERIFY(operand->fontMetrics().height() <= operand->height() + 1);
    QCOMPARE(sign->font().pixelSize(), 14);
    QCOMPARE(sign->font().weight(), QFont::Normal);
    QVERIFY(QFontInfo(operand->font()).family().contains(QStringLiteral("CJK")));
    QCOMPARE(c.wrongFrames[3]->palette().color(QPalette::Window), red);
    QCOMPARE(c.rangeFrameMax->palette().color(QPalette::Window), red);
    QCOMPARE(c.notice->palette().color(QPalette::WindowText), red);
    QCOMPARE(c.questionGroup->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(c.labelMax->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The captions fit their labels whatever the mode shows.
    QVERIFY(c.labelMax->fontMetrics().horizontalAdvance(QStringLiteral("最大被乘/除数：")) <=
            c.labelMax->width());
    QVERIFY(c.labelMin->fontMetrics().horizontalAdvance(QStringLiteral("最大乘/除数：")) <=
            c.labelMin->width());
    QVERIFY(!app.window->windowIcon().isNull());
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
    const QList<QWidget*> controls = {c.answerBoxes[7],
                                      c.rangeMax,
                                      c.generateButton,
                                      c.operandLabels[3],
                                      c.labelMax,
                                      c.notice,
                                      static_cast<QWidget*>(c.modeTabs->tabBar())};
    for (QWidget* control : controls) {
        QCOMPARE(control->font().pixelSize(), 11);
        QVERIFY2(QFontInfo(control->font()).family().contains(QStringLiteral("CJK")),
                 qPrintable(control->objectName()));
    }
    QCOMPARE(c.operatorLabels[4]->font().pixelSize(), 14);
    for (QLineEdit* box : {c.answerBoxes[7], c.rangeMax}) {
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    }
    for (QLabel* label : {c.operandLabels[3], c.operatorLabels[4]}) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(c.labelMax->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(c.notice->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(c.notice->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(c.wrongFrames[2]->palette().color(QPalette::Window), QColor(255, 0, 0));
}

void TestFoundation::stacking() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The cover hides the whole question area; the tab headers above it stay visible.
    QCOMPARE(w.childAt(280, 300), c.cover);
    QCOMPARE(w.childAt(280, 600), c.cover);
    QVERIFY(c.modeTabs->isAncestorOf(w.childAt(20, 40)));

    // A shown frame is a red rim around its answer box; the box stays on top.
    c.wrongFrames[6]->show();
    const QRect frame = c.wrongFrames[6]->geometry();
    QCOMPARE(c.questionGroup->childAt(frame.center()), c.answerBoxes[6]);
    QCOMPARE(c.questionGroup->childAt(frame.topLeft() + QPoint(1, 1)), c.wrongFrames[6]);
    QCOMPARE(c.questionGroup->childAt(frame.bottomRight() - QPoint(1, 1)), c.wrongFrames[6]);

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
    QLabel* operand = app.window->controls.operandLabels[0];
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
    const QStringList tabs = {"加法运算", "减法运算", "加减运算",
                              "乘法运算", "除法运算", "乘除运算"};
    QCOMPARE(w.controls.modeTabs->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(w.controls.modeTabs->tabText(i), tabs[i]);
    QCOMPARE(w.currentMode(), 0);
}

void TestFoundation::sharedRoutinesBeforeAnyWorksheet() {
    TestApp app;
    MainWindow& w = *app.window;
    for (int q = 0; q < 50; ++q) {
        w.controls.wrongFrames[q]->show();
        w.controls.answerBoxes[q]->setText(QString::number(q));
    }
    // Emptying the last box changes its text, but must not bring the check button back.
    w.controls.checkButton->hide();
    HideWrongFrames(w);
    ClearAnswerBoxes(w);
    for (int q = 0; q < 50; ++q) {
        QVERIFY(w.controls.wrongFrames[q]->isHidden());
        QVERIFY(w.controls.answerBoxes[q]->text().isEmpty());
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

void TestFoundation::normalEndReleasesState() {
    Platform platform;
    auto messages = std::make_unique<FakeMessageBoxes>();
    platform.messages = std::move(messages);
    platform.random = makeSeededRandom(3);
    WorksheetState state;
    bool sawWindow = false;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<MainWindow*>(top)) {
                sawWindow = state.operandLabels.size() == 100 && window->isVisible();
                window->close();
            }
    });
    QCOMPARE(runVevuzov(state, platform), 0);
    QVERIFY(sawWindow);
    QVERIFY(state.operandLabels.empty() && state.answerBoxes.empty() && state.wrongFrames.empty() &&
            state.operatorLabels.empty() && state.answerKey.isEmpty());
}

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
