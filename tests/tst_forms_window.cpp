// Question forms as a parent meets them in the window: the 题型 menu per tab, the seventh tab
// with 带括号, presets, and the expression area made on first need and marked by its labels.

#include "base/core/rational.h"
#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/question.h"
#include "generate/core/sheet_code.h"
#include "mark/core/answer_rule.h"
#include "print/core/sheet_page.h"
#include "settings/core/form_menu.h"
#include "settings/core/own_presets.h"
#include "steps.h"
#include "test_app.h"
#include "ui/form_menu_builder.h"
#include "ui/preset_dialogs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

template <typename T> T* named(QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}

// Opens the 题型 menu as a click would fill it and triggers the entry at the end of the path.
void choose(MainWindow& window, const QStringList& path) {
    // The walk starts from the 题型 menu itself. Only that top menu gets aboutToShow; each submenu
    // is read as it already stands. If a QVERIFY here fails, it returns only from this helper, and
    // the calling test goes on already marked failed.
    QMenu* menu = &formMenu(window);
    emit menu->aboutToShow();
    for (int i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        // When two entries share a text, the later one wins, because the loop keeps overwriting
        // found.
        for (QAction* action : menu->actions())
            if (action->text() == path[i]) found = action;
        QVERIFY2(found, qPrintable(path[i]));
        if (i + 1 < path.size()) {
            menu = found->menu();
            QVERIFY(menu);
        } else {
            found->trigger();
        }
    }
}

// The path to a preset in the 题型 menu of the revised edition: 常用题型, its term, the name of
// the unit the name finds.
QStringList presetPath(const QString& name) {
    // The name must belong to a preset, since presetNamed's result is dereferenced unchecked. The
    // path only reaches units that have a term in the revised edition.
    const Preset& preset = presets()[*presetNamed(name)];
    return {CommonFormsMenu, preset.termIn(Edition::Revised), preset.name};
}

// 常用题型 as the 题型 menu opens: the edition checked, and each term's title with its units'
// names.
struct ListedUnits {
    // Text of whichever 常用题型 entry is checked; it stays empty if none is.
    QString edition;
    // Terms in menu order, each with its units' names in menu order, so the result can be compared
    // whole with presetsByTerm.
    QList<std::pair<QString, QStringList>> terms;
};
// Entries without a submenu add nothing but the checked edition. 我的题型 is skipped, so only term
// submenus fill terms.
ListedUnits listedUnits(MainWindow& window) {
    QMenu* menu = &formMenu(window);
    emit menu->aboutToShow();
    ListedUnits listed;
    for (QAction* action : menu->actions()) {
        if (action->text() != CommonFormsMenu) continue;
        for (QAction* entry : action->menu()->actions()) {
            if (entry->isChecked()) listed.edition = entry->text();
            if (!entry->menu() || entry->text() == QStringLiteral("我的题型")) continue;
            QStringList names;
            for (QAction* unit : entry->menu()->actions())
                names << unit->text();
            listed.terms.append({entry->text(), names});
        }
    }
    return listed;
}

// Checks column by column from the units place, stopping at the first column whose digits sum to
// ten or more. For example, 18 + 5 gives 8 + 5 = 13 and returns true, while 12 + 7 gives 9 and
// then 1, so it returns false. Two zeros never enter the loop and give false.
bool carries(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 >= 10) return true;
    return false;
}
// Each column is compared on its own, without passing a borrow on. For 52 − 17, 2 < 7 gives true.
// For 58 − 13, 8 ≥ 3 and 5 ≥ 1 give false. For 100 − 1, the units column 0 < 1 already gives true.
bool borrows(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 < b % 10) return true;
    return false;
}

// The question a slot shows, read from its labels in whichever area is shown.
QString shownExpression(MainWindow& w, int q) {
    // isHidden reads the widget's own flag, so this works in tests that never show the window. In
    // the grid, slot q uses operands 2q−2 and 2q−1 and operator q−1; slot 3, for example, reads
    // operands 4 and 5 and operator 2. The rebuilt text ends in " =" like an expression label.
    if (!w.controls.expressionGroup->isHidden()) return w.expressions.labels[q - 1]->text();
    return w.grid.operandLabels[2 * q - 2]->text() + u' ' + w.grid.operatorLabels[q - 1]->text() +
           u' ' + w.grid.operandLabels[2 * q - 1]->text() + QStringLiteral(" =");
}

using Check = std::function<bool(const Question&)>;
// What a pupil types for a key's answer.
using Typed = std::function<QString(const QString&)>;

} // namespace

// A std::function can only be a QTest data column and pass through QFETCH once it is a declared
// metatype.
Q_DECLARE_METATYPE(Typed)

class FormsWindowTest final : public QObject {
    Q_OBJECT

private slots:
    // Start-up makes neither the 题型 menu nor the pupil list's view; the button's first press
    // makes the menu and opens it filled for the tab, as every later press does.
    void formMenuIsMadeOnFirstPress() {
        TestApp app;
        MainWindow& w = *app.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No menu is attached to the button until it is first pressed.
        QVERIFY(!w.controls.formButton->menu());
        // The pupil box has not yet made its drop-down view, yet it is already editable.
        QVERIFY(!w.controls.pupil->findChild<QAbstractItemView*>());
        QVERIFY(w.controls.pupil->isEditable());
        // Grabbed before any menu exists. It is compared at the end with a second window whose
        // menu has been made, so making the menu must not change the button's pixels.
        const QImage unmade = w.controls.formButton->grab().toImage();
        for (int press = 1; press <= 2; ++press) {
            QStringList shown;
            // Queued before the click, the timer can find the menu open only if it runs while the
            // click is still showing it. It then records the entries and closes the menu so the
            // click can return. If no open menu is found, shown stays empty and the check below
            // fails, naming nothing.
            QTimer::singleShot(0, &w, [&w, &shown] {
                QMenu* menu = w.controls.formButton->menu();
                if (!menu || !menu->isVisible()) return;
                for (QAction* action : menu->actions())
                    shown << action->text();
                menu->close();
            });
            QTest::mouseClick(w.controls.formButton, Qt::LeftButton);
            // The loop runs twice, so the second press must fill the menu the same way the first
            // did.
            QVERIFY2(shown.contains(CommonFormsMenu), qPrintable(shown.join(u',')));
        }
        // Before its menu is made the button looks as it does with its menu: the arrow and all.
        TestApp other;
        other.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(other.window.get()));
        formMenu(*other.window);
        QCOMPARE(other.window->controls.formButton->grab().toImage(), unmade);
    }

    void expressionAreaIsMadeOnFirstNeed() {
        TestApp app;
        MainWindow& w = *app.window;
        // Neither start-up nor a switch to the 综合运算 tab makes the area; only generating a sheet on
        // that tab does.
        QVERIFY(!named<QLabel>(w, QStringLiteral("标签_综合1")));
        w.controls.modeTabs->setCurrentIndex(int(OperationMode::Combined));
        QVERIFY(!named<QLabel>(w, QStringLiteral("标签_综合1")));
        w.controls.rangeMax->setText(QStringLiteral("20"));
        w.controls.generateButton->click();
        QVERIFY(named<QLabel>(w, QStringLiteral("标签_综合1")));
        // The fiftieth box and the fiftieth wrong-answer frame exist as soon as the first label
        // does, so the area is built whole and not slot by slot.
        QVERIFY(named<QLineEdit>(w, QStringLiteral("编辑框_综合50")));
        QVERIFY(named<QLabel>(w, QStringLiteral("图片框_综合错题50")));
        // The combined sheet is shown in the expression area while the grid is hidden.
        QVERIFY(!w.controls.expressionGroup->isHidden());
        QVERIFY(w.controls.questionGroup->isHidden());
    }

    void seventhTabFits() {
        TestApp app;
        MainWindow& w = *app.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTabBar* bar = w.controls.modeTabs->tabBar();
        // The seventh and last tab is 综合运算.
        QCOMPARE(bar->count(), ModeCount);
        QCOMPARE(bar->tabText(ModeCount - 1), QStringLiteral("综合运算"));
        const QRect last = bar->tabRect(ModeCount - 1);
        // The last tab's right edge, mapped into window coordinates, must stay left of the print
        // button. The tab strip must also clear the 题型 button.
        QVERIFY(bar->mapTo(&w, last.topRight()).x() < w.controls.printButton->x());
        const QRect strip(bar->mapTo(&w, QPoint(0, 0)), bar->size());
        QVERIFY(!strip.intersects(w.controls.formButton->geometry()));
        // Each caption is drawn whole: as much ink in its tab as the caption alone has.
        const QImage shot = bar->grab().toImage();
        // The grab is in device pixels while tabRect is in logical ones, so every rect below is
        // scaled by this ratio.
        const qreal dpr = shot.devicePixelRatio();
        // Counts pixels darker than gray level 100 as ink.
        auto inkIn = [](const QImage& image, const QRect& area) {
            int ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) ++ink;
            return ink;
        };
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // The reference image is 40 logical pixels wider than the tab, so the caption drawn
            // alone is never cut off and gives the full ink a whole caption has.
            QImage alone((tab.size() + QSize(40, 0)) * dpr, QImage::Format_RGB32);
            alone.setDevicePixelRatio(dpr);
            alone.fill(Qt::white);
            QPainter painter(&alone);
            painter.setFont(bar->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(0, 0), tab.size() + QSize(40, 0)), Qt::AlignCenter,
                             bar->tabText(i));
            painter.end();
            // The tab rect is scaled to device pixels. Its outermost ring of pixels is then
            // dropped, so the tab's own edge pixels are not counted as caption ink.
            const QRect inTab(tab.topLeft() * dpr, tab.size() * dpr);
            // Integer arithmetic sets the bar at 90% of the reference ink: a caption with 200 dark
            // pixels alone needs at least 180 inside its tab.
            QVERIFY2(inkIn(shot, inTab.adjusted(1, 1, -1, -1)) >=
                         inkIn(alone, alone.rect()) * 9 / 10,
                     qPrintable(bar->tabText(i)));
        }
        // The button, the check box and the print button do not overlap.
        const QRect form = w.controls.formButton->geometry();
        // The 题型 button must not overlap the 带括号 box or the print button, and must end inside the
        // window.
        QVERIFY(!form.intersects(w.controls.brackets->geometry()));
        QVERIFY(!form.intersects(w.controls.printButton->geometry()));
        QVERIFY(form.right() < w.width());
    }

    // Each row gives a tab index, the range texts, a menu path, whether to click 带括号, whether the
    // expression area should show, and a test that every shown question must pass.
    void optionsThroughTheMenu_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("brackets");
        QTest::addColumn<bool>("expressions");
        QTest::addColumn<Check>("check");
        const QString any = QString();
        QTest::newRow("必须进位") << 0 << "20"
                                  << "0" << QStringList{"进位", "必须进位"} << false << false
                                  << Check([](const Question& q) {
                                         return carries(q.numbers[0], q.numbers[1]);
                                     });
        QTest::newRow("不进位") << 2 << "99"
                                << "0" << QStringList{"进位", "不进位"} << false << false
                                << Check([](const Question& q) {
                                       // Any question that is not an addition passes, because only
                                       // a sum can carry; the other questions on that tab need not
                                       // avoid anything.
                                       return q.operators[0] != Operator::Plus ||
                                              !carries(q.numbers[0], q.numbers[1]);
                                   });
        QTest::newRow("必须退位") << 1 << "100"
                                  << "0" << QStringList{"退位", "必须退位"} << false << false
                                  << Check([](const Question& q) {
                                         return borrows(q.numbers[0], q.numbers[1]);
                                     });
        QTest::newRow("得数不超过最大数值")
            << 0 << "20"
            << "0" << QStringList{"得数不超过最大数值"} << false << false
            << Check([](const Question& q) { return q.numbers[0] + q.numbers[1] <= 20; });
        QTest::newRow("有余数") << 4 << "50"
                                << "9" << QStringList{"有余数"} << false << true
                                << Check([](const Question& q) {
                                       // Every question must be a division with a non-zero
                                       // remainder, such as 47 ÷ 9. Such a sheet is expected in
                                       // the expression area, where the remainder boxes are.
                                       return q.operators[0] == Operator::Divide &&
                                              q.numbers[0] % q.numbers[1] != 0;
                                   });
        QTest::newRow("求未知数") << 3 << "9"
                                  << "1" << QStringList{"求未知数"} << false << true
                                  << Check([](const Question& q) { return q.missing >= 0; });
        QTest::newRow("不出简单题")
            << 3 << "9"
            << "5" << QStringList{"不出简单题"} << false << false
            << Check([](const Question& q) { return q.numbers[0] > 1 && q.numbers[1] > 1; });
        QTest::newRow("第一个数：整十数")
            << 0 << "100"
            << "0" << QStringList{"第一个数", "整十数"} << false << false
            << Check(
                   [](const Question& q) { return q.numbers[0] >= 10 && q.numbers[0] % 10 == 0; });
        QTest::newRow("第二个数：一位数")
            << 1 << "100"
            << "0" << QStringList{"第二个数", "一位数"} << false << false
            << Check([](const Question& q) { return q.numbers[1] <= 9; });
        QTest::newRow("第一个数的范围：11～18")
            << 1 << "18"
            << "0" << QStringList{"第一个数的范围", "11～18"} << false << false
            << Check([](const Question& q) { return q.numbers[0] >= 11 && q.numbers[0] <= 18; });
        QTest::newRow("第二个数的范围：6～8")
            << 0 << "20"
            << "0" << QStringList{"第二个数的范围", "6～8"} << false << false
            << Check([](const Question& q) { return q.numbers[1] >= 6 && q.numbers[1] <= 8; });
        QTest::newRow("得数的下限：不小于 11")
            << 0 << "9"
            << "2" << QStringList{"得数的下限", "不小于 11"} << false << false
            << Check([](const Question& q) { return q.numbers[0] + q.numbers[1] >= 11; });
        QTest::newRow("7～9的乘法口诀")
            << 3 << "81"
            << "9" << QStringList{"乘法口诀", "7～9的乘法口诀"} << false << false
            << Check([](const Question& q) {
                   // The smaller factor must be at least 2, and the larger one 7, 8 or 9. So 3 × 8
                   // passes, while 8 × 1 and 5 × 6 fail.
                   const qint64 a = q.numbers[0], b = q.numbers[1];
                   return std::min(a, b) >= 2 && std::max(a, b) >= 7 && std::max(a, b) <= 9;
               });
        QTest::newRow("连加连减") << 6 << "50"
                                  << "0" << QStringList{"连加连减 + −"} << false << true
                                  << Check([](const Question& q) {
                                         auto addSub = [](Operator op) {
                                             return op == Operator::Plus || op == Operator::Minus;
                                         };
                                         // Three numbers with both operators + or −, such as 12 +
                                         // 30 − 7.
                                         return q.count == 3 && addSub(q.operators[0]) &&
                                                addSub(q.operators[1]);
                                     });
        // The path is empty, so only the 带括号 check box turns the option on. That box is shown only
        // on the 综合运算 tab.
        QTest::newRow("带括号") << 6 << "100"
                                << "0" << QStringList{} << true << true
                                << Check([](const Question& q) {
                                       return q.count == 3 && q.brackets != Brackets::None;
                                   });
    }

    void optionsThroughTheMenu() {
        QFETCH(int, mode);
        QFETCH(QString, max);
        QFETCH(QString, min);
        QFETCH(QStringList, path);
        QFETCH(bool, brackets);
        QFETCH(bool, expressions);
        QFETCH(Check, check);
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        c.modeTabs->setCurrentIndex(mode);
        c.rangeMax->setText(max);
        c.rangeMin->setText(min);
        // The plain caption means no option is changed yet. After the option is set, the caption
        // gains a dot, and the tooltip, also given as the accessible description, is no longer
        // empty.
        QCOMPARE(c.formButton->text(), QStringLiteral("题型"));
        QCOMPARE(c.brackets->isHidden(), mode != int(OperationMode::Combined));
        // An empty path skips the menu, leaving only the check-box click below.
        if (!path.isEmpty()) choose(w, path);
        if (brackets) c.brackets->click();
        QCOMPARE(c.formButton->text(), QStringLiteral("题型•"));
        QVERIFY(!c.formButton->toolTip().isEmpty());
        QCOMPARE(c.formButton->accessibleDescription(), c.formButton->toolTip());
        c.generateButton->click();
        // The recipe must be one the generator can fill, since no ImpossibleRecipe message may
        // appear.
        QVERIFY(!app.messages->texts.contains(ImpossibleRecipe));
        // Exactly one of the two areas shows, chosen by the row's expressions flag.
        QCOMPARE(c.expressionGroup->isHidden(), !expressions);
        QCOMPARE(c.questionGroup->isHidden(), expressions);

        // Every question keeps the option; the pupil answers all but slot 7 right.
        const bool remainders = path == QStringList{"有余数"};
        for (int q = 1; q <= SlotCount; ++q) {
            const QString text = shownExpression(w, q);
            const auto shown = readExpression(text);
            // The check runs on the question parsed back from the screen text, so it tests what
            // the pupil sees rather than the sheet held in memory.
            QVERIFY2(shown && check(shown->question), qPrintable(text));
            const auto answer = expectedAnswer(text);
            QVERIFY(answer);
            QLineEdit* box = expressions ? w.expressions.boxes[q - 1] : w.grid.answerBoxes[q - 1];
            // Slot 7 alone gets the right answer plus one. It must therefore be the only framed
            // slot and the only wrong one.
            box->setText(QString::number(answer->value + (q == 7 ? 1 : 0)));
            if (expressions) {
                QCOMPARE(w.expressions.remainders[q - 1]->isHidden(), !remainders);
                if (remainders)
                    w.expressions.remainders[q - 1]->setText(QString::number(answer->remainder));
            }
        }
        QVERIFY(!c.checkButton->isHidden());
        c.checkButton->click();
        for (int q = 1; q <= SlotCount; ++q) {
            QLabel* frame = expressions ? w.expressions.frames[q - 1] : w.grid.wrongFrames[q - 1];
            QCOMPARE(frame->isHidden(), q != 7);
        }
        QCOMPARE(app.state.wrongCount, 1);
        // The kept sheet's recipe is not plain, so the chosen option stays with the sheet after
        // marking.
        QVERIFY(app.state.sheet && !isPlain(app.state.sheet->recipe));
    }

    void aWrongRemainderIsFramed() {
        TestApp app;
        MainWindow& w = *app.window;
        w.controls.modeTabs->setCurrentIndex(int(OperationMode::Division));
        w.controls.rangeMax->setText(QStringLiteral("60"));
        w.controls.rangeMin->setText(QStringLiteral("9"));
        choose(w, {QStringLiteral("有余数")});
        w.controls.generateButton->click();
        for (int q = 1; q <= SlotCount; ++q) {
            const auto answer = expectedAnswer(w.expressions.labels[q - 1]->text());
            w.expressions.boxes[q - 1]->setText(QString::number(answer->value));
            // Every quotient is right and only slot 3's remainder is off by one. A wrong remainder
            // alone must frame the slot.
            w.expressions.remainders[q - 1]->setText(
                QString::number(answer->remainder + (q == 3 ? 1 : 0)));
        }
        w.controls.checkButton->click();
        for (int q = 1; q <= SlotCount; ++q)
            QCOMPARE(w.expressions.frames[q - 1]->isHidden(), q != 3);
        // The wrong slot's answer box is announced as 答错了 even though the number in that box is
        // right.
        QCOMPARE(w.expressions.boxes[2]->accessibleDescription(), QStringLiteral("答错了"));
    }

    // Names, the Enter walk and a tab change mid-reveal work in the expression area as on the grid.
    void expressionAreaWorksLikeTheGrid() {
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        w.show();
        // Focus checks below need the window active. Accessibility is switched on so accessible
        // names are built, and the scope guard switches it off again even when a check returns
        // early.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        c.modeTabs->setCurrentIndex(int(OperationMode::Division));
        c.rangeMax->setText(QStringLiteral("60"));
        c.rangeMin->setText(QStringLiteral("9"));
        choose(w, {QStringLiteral("有余数")});
        c.generateButton->click();
        const ExpressionControls& e = w.expressions;
        for (int q = 1; q <= SlotCount; ++q) {
            const QString label = e.labels[q - 1]->text();
            QVERIFY(label.endsWith(QStringLiteral(" =")));
            // The name drops the label's closing " =" and ends in 等于. For example, the label "47 ÷
            // 9 =" gives "第1题：47 ÷ 9 等于" for slot 1.
            QCOMPARE(e.boxes[q - 1]->accessibleName(),
                     QStringLiteral("第%1题：%2 等于").arg(q).arg(label.chopped(2)));
        }

        // A tab change while the cover slides on keeps the sheet, marked by what it shows.
        QVERIFY(period(w.revealTimer) > 0);
        // Switching to the addition tab would otherwise call for the grid. The division sheet
        // stays in the expression area instead.
        c.modeTabs->setCurrentIndex(int(OperationMode::Addition));
        QVERIFY(!c.expressionGroup->isHidden());
        QVERIFY(c.questionGroup->isHidden());

        // Enter walks answer, remainder, next answer, and from the last box to "检查".
        e.boxes[0]->setFocus();
        for (int q = 1; q <= SlotCount; ++q) {
            const auto answer = expectedAnswer(e.labels[q - 1]->text());
            QCOMPARE(QApplication::focusWidget(), e.boxes[q - 1]);
            QTest::keyClicks(e.boxes[q - 1], QString::number(answer->value));
            QTest::keyClick(e.boxes[q - 1], Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), e.remainders[q - 1]);
            QTest::keyClicks(e.remainders[q - 1], QString::number(answer->remainder));
            QTest::keyClick(e.remainders[q - 1], Qt::Key_Return);
        }
        // After the last remainder, Return lands on 检查, and one more Return there marks the sheet.
        // Marking plays one clip and finds no wrong answer.
        QCOMPARE(QApplication::focusWidget(), c.checkButton);
        QTest::keyClick(c.checkButton, Qt::Key_Return);
        QCOMPARE(app.clips->played.size(), size_t(1));
        QCOMPARE(app.state.wrongCount, 0);
        for (QLabel* frame : e.frames)
            QVERIFY(frame->isHidden());
    }

    // 带括号 shows the 综合运算 tab's recipe however it was set, and 出题 takes the box together
    // with the tab's other options.
    void bracketsBoxShowsTheRecipe() {
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        // The 综合运算 tab's check box is found by its object name.
        auto* box = named<QCheckBox>(w, QStringLiteral("选择框1"));
        QVERIFY(box);
        // Each call generates a fresh sheet and returns false at the first question that cannot be
        // read back or fails the test.
        const auto everyQuestion = [&](const std::function<bool(const Question&)>& check) {
            c.generateButton->click();
            for (int q = 1; q <= SlotCount; ++q) {
                const auto shown = readExpression(shownExpression(w, q));
                if (!shown || !check(shown->question)) return false;
            }
            return true;
        };
        const auto bracketed = [](const Question& q) { return q.brackets != Brackets::None; };

        // This preset moves to the 综合运算 tab and ticks the box, and every question it makes has
        // brackets.
        choose(w, presetPath(QStringLiteral("带括号的混合运算")));
        QCOMPARE(c.modeTabs->currentIndex(), int(OperationMode::Combined));
        QVERIFY(!box->isHidden());
        QVERIFY(box->isChecked());
        QVERIFY(everyQuestion(bracketed));

        // Another preset on the same tab clears the box, and its sheets have no brackets.
        choose(w, presetPath(QStringLiteral("100以内连加连减")));
        QVERIFY(!box->isChecked());
        QVERIFY(everyQuestion([&](const Question& q) { return !bracketed(q); }));

        // Ticking the box by hand adds brackets on top of the current preset's options, so the
        // operators stay + and −.
        box->click();
        QVERIFY(everyQuestion([&](const Question& q) {
            for (Operator op : q.operators)
                if (op != Operator::Plus && op != Operator::Minus) return false;
            return bracketed(q);
        }));
        // Leaving the tab and coming back keeps the box ticked, because the choice belongs to the
        // 综合运算 tab.
        c.modeTabs->setCurrentIndex(int(OperationMode::Addition));
        c.modeTabs->setCurrentIndex(int(OperationMode::Combined));
        QVERIFY(box->isChecked());
    }

    // The seventh tab starts with 不出简单题 on: its first sheet has two real steps in every
    // question, its button shows no change, and the menu turns the option off.
    void seventhTabStartsWithoutTrivialSteps() {
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        c.modeTabs->setCurrentIndex(int(OperationMode::Combined));
        c.rangeMax->setText(QStringLiteral("100"));
        // The option is on by default for this tab, so it does not count as a change and the
        // caption has no dot.
        QCOMPARE(c.formButton->text(), QStringLiteral("题型"));
        c.generateButton->click();
        for (int q = 1; q <= SlotCount; ++q) {
            const auto shown = readExpression(shownExpression(w, q));
            QVERIFY(shown);
            QVERIFY2(!hasTrivialStep(shown->question), qPrintable(shownExpression(w, q)));
        }
        // The menu turns the option off, and that change from the tab's start is what adds the
        // dot.
        choose(w, {QStringLiteral("不出简单题")});
        QCOMPARE(c.formButton->text(), QStringLiteral("题型•"));
        QVERIFY(!app.window->forms.of(OperationMode::Combined).noTrivial);
    }

    void optionsAreKeptPerTab() {
        TestApp app;
        MainWindow& w = *app.window;
        QTabWidget* tabs = w.controls.modeTabs;
        tabs->setCurrentIndex(int(OperationMode::Division));
        choose(w, {QStringLiteral("有余数")});
        tabs->setCurrentIndex(int(OperationMode::Addition));
        // The 有余数 choice on the division tab leaves the addition tab untouched: its caption is
        // plain and it keeps the grid.
        QCOMPARE(w.controls.formButton->text(), QStringLiteral("题型"));
        QVERIFY(!w.controls.questionGroup->isHidden());
        tabs->setCurrentIndex(int(OperationMode::Division));
        QCOMPARE(w.controls.formButton->text(), QStringLiteral("题型•"));
        QVERIFY(w.controls.formButton->toolTip().contains(QStringLiteral("有余数")));
        // Back on the division tab, the expression area shows before any sheet is generated. The
        // area follows the tab's options.
        QVERIFY(!w.controls.expressionGroup->isHidden());
        QVERIFY(w.controls.questionGroup->isHidden());
    }

    // The two numbers' submenus each keep their own choice; they show on the two-number tabs
    // only, and 乘法口诀 on the × and ÷ tabs only.
    void shapeSubmenusStandApart() {
        TestApp app;
        MainWindow& w = *app.window;
        QTabWidget* tabs = w.controls.modeTabs;
        tabs->setCurrentIndex(int(OperationMode::Division));
        choose(w, {QStringLiteral("第一个数"), QStringLiteral("两位数")});
        choose(w, {QStringLiteral("第二个数"), QStringLiteral("一位数")});
        choose(w, {QStringLiteral("乘法口诀"), QStringLiteral("2～6的乘法口诀")});
        // Each of the three choices lands in its own field of the division tab's options.
        const FormOptions& o = app.window->forms.of(OperationMode::Division);
        QCOMPARE(o.first, NumberShape::TwoDigits);
        QCOMPARE(o.second, NumberShape::OneDigit);
        QCOMPARE(o.tables, TimesTables::TwoToSix);
        // The tooltip joins the chosen options with " · ", in the order first number, second
        // number, times tables.
        QCOMPARE(w.controls.formButton->toolTip(),
                 QStringLiteral("第一个数：两位数 · 第二个数：一位数 · 2～6的乘法口诀"));

        // Lists the checked entries of one submenu after refilling the menu. Exactly one entry per
        // submenu shows that a later choice in another submenu cleared nothing.
        const auto checked = [&w](const QString& submenu) {
            QMenu* menu = &formMenu(w);
            emit menu->aboutToShow();
            QStringList texts;
            for (QAction* action : menu->actions())
                if (action->text() == submenu && action->menu())
                    for (QAction* choice : action->menu()->actions())
                        if (choice->isChecked()) texts << choice->text();
            return texts;
        };
        QCOMPARE(checked(QStringLiteral("第一个数")), QStringList{QStringLiteral("两位数")});
        QCOMPARE(checked(QStringLiteral("第二个数")), QStringList{QStringLiteral("一位数")});
        QCOMPARE(checked(QStringLiteral("乘法口诀")),
                 QStringList{QStringLiteral("2～6的乘法口诀")});

        const auto submenus = [&w] {
            QMenu* menu = &formMenu(w);
            emit menu->aboutToShow();
            QStringList texts;
            for (QAction* action : menu->actions())
                if (action->menu()) texts << action->text();
            return texts;
        };
        // The addition tab has the number-shape submenus but no 乘法口诀. The 综合运算 tab has neither
        // number submenu.
        tabs->setCurrentIndex(int(OperationMode::Addition));
        QVERIFY(submenus().contains(QStringLiteral("第一个数")));
        QVERIFY(!submenus().contains(QStringLiteral("乘法口诀")));
        tabs->setCurrentIndex(int(OperationMode::Combined));
        QVERIFY(!submenus().contains(QStringLiteral("第一个数")));
        QVERIFY(!submenus().contains(QStringLiteral("第二个数")));
    }

    void impossibleRecipeKeepsTheSheet() {
        TestApp app;
        MainWindow& w = *app.window;
        w.controls.rangeMax->setText(QStringLiteral("20"));
        w.controls.generateButton->click();
        const QString first = w.grid.operandLabels[0]->text();
        const auto sheet = app.state.sheet;
        // With numbers up to 4, two digits add to at most 4 + 4 = 8, so no question can carry and
        // 必须进位 cannot be met.
        w.controls.rangeMax->setText(QStringLiteral("4"));
        choose(w, {QStringLiteral("进位"), QStringLiteral("必须进位")});
        w.controls.generateButton->click();
        // value() on the last index returns an empty string rather than asserting when no message
        // was recorded.
        QCOMPARE(app.messages->texts.value(app.messages->texts.size() - 1), ImpossibleRecipe);
        QCOMPARE(app.messages->titles.last(), QStringLiteral("温馨提示您："));
        // The first operand and the kept sheet are the same as before, so the failed 出题 changed
        // nothing.
        QCOMPARE(w.grid.operandLabels[0]->text(), first);
        QVERIFY(app.state.sheet == sheet);
    }

    // A preset chosen while the range boxes warn of a bad range writes a good one: the warning
    // ends.
    void presetEndsARangeWarning() {
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        // A minimum of 30 above a maximum of 5 starts the blinking warning.
        c.rangeMin->setText(QStringLiteral("30"));
        c.rangeMax->setText(QStringLiteral("5"));
        QVERIFY(period(w.blinkTimer) > 0);
        // The preset writes its own range (a maximum of 9), which stops the blink and hides both
        // range frames.
        choose(w, presetPath(QStringLiteral("20以内进位加法")));
        QCOMPARE(c.rangeMax->text(), QStringLiteral("9"));
        QCOMPARE(period(w.blinkTimer), 0);
        QVERIFY(c.rangeFrameMax->isHidden() && c.rangeFrameMin->isHidden());
    }

    // Decimals and fractions marked through the window by their exact values: right when equal
    // and in simplest form, in any of the forms a pupil types.
    // 数的类型 and 最大分母 in the 题型 menu make a sheet of fractions on the tab, as expressions.
    void numbersThroughTheMenu() {
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        c.modeTabs->setCurrentIndex(int(OperationMode::Multiplication));
        c.rangeMax->setText(QStringLiteral("10"));
        c.rangeMin->setText(QStringLiteral("0"));
        // The menu picks unlike-denominator fractions with denominators up to 6 on the
        // multiplication tab.
        choose(w, {QStringLiteral("数的类型"), QStringLiteral("异分母分数")});
        choose(w, {QStringLiteral("最大分母"), QStringLiteral("6")});
        QVERIFY(c.formButton->toolTip().contains(QStringLiteral("分母不超过 6")));
        c.generateButton->click();
        QVERIFY(app.state.sheet);
        // The chosen number style and maximum denominator are carried into the generated sheet's
        // recipe.
        QCOMPARE(app.state.sheet->recipe.options.numbers,
                 (NumberRecipe{NumberStyle::AnyDenominator, 6}));
        QVERIFY(c.questionGroup->isHidden() && !c.expressionGroup->isHidden());
        for (const Question& q : app.state.sheet->questions) {
            QCOMPARE(q.kind, std::optional(NumberKind::Fraction));
            // Both operands of every question must be fractions with denominators of 6 or less.
            QVERIFY2(numberAt(q, 0).denominator() <= 6 && numberAt(q, 1).denominator() <= 6,
                     qPrintable(keyText(q)));
        }
    }

    void exactAnswersAreMarked_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<bool>("right");
        // Each function takes the answer part of a question's key and returns what the pupil types
        // for it.
        const auto same = [](const QString& key) { return key; };
        // Digits, '/' and '.' move up by 0xFEE0 into their full-width forms, so '3' becomes '３'.
        // All other characters stay as they are.
        const auto fullWidth = [](const QString& key) {
            QString wide;
            for (const QChar c : key)
                wide += c.isDigit() || c == u'/' || c == u'.' ? QChar(c.unicode() + 0xFEE0) : c;
            return wide;
        };
        // A whole answer is left as it is; any other answer is typed as numerator/denominator, so
        // 3/2 is typed "3/2". The key must parse, because readTypedNumber's result is dereferenced
        // unchecked.
        const auto improper = [](const QString& key) {
            const auto value = readTypedNumber(key)->value;
            return value.isWhole()
                       ? key
                       : QStringLiteral("%1/%2").arg(value.numerator()).arg(value.denominator());
        };
        // Doubling both parts keeps the value but not the simplest form, so 3/4 becomes "6/8".
        const auto doubled = [](const QString& key) {
            const auto value = readTypedNumber(key)->value;
            return QStringLiteral("%1/%2").arg(2 * value.numerator()).arg(2 * value.denominator());
        };
        // "0.5" becomes "0.50" and "3" becomes "3.0"; both rows expect these to be marked wrong.
        const auto trailingZero = [](const QString& key) {
            return key + (key.contains(u'.') ? QStringLiteral("0") : QStringLiteral(".0"));
        };
        const auto garbage = [](const QString&) { return QStringLiteral("1/0"); };
        QTest::newRow("fraction as the key") << QStringLiteral("分数乘法") << Typed(same) << true;
        QTest::newRow("fraction full-width")
            << QStringLiteral("分数乘法") << Typed(fullWidth) << true;
        QTest::newRow("mixed number as improper")
            << QStringLiteral("分数乘法") << Typed(improper) << true;
        QTest::newRow("fraction not reduced")
            << QStringLiteral("分数除法") << Typed(doubled) << false;
        QTest::newRow("decimal as the key") << QStringLiteral("小数除法") << Typed(same) << true;
        QTest::newRow("decimal full-width")
            << QStringLiteral("小数乘法") << Typed(fullWidth) << true;
        QTest::newRow("decimal with a zero at its end")
            << QStringLiteral("小数乘法") << Typed(trailingZero) << false;
        // Decimals typed as fractions are expected to be wrong. Whole answers pass through
        // improper unchanged, which is why a wrong row only needs more than half of the slots
        // framed.
        QTest::newRow("decimal as a fraction")
            << QStringLiteral("一位小数加、减") << Typed(improper) << false;
        QTest::newRow("garbage") << QStringLiteral("同分母分数加、减") << Typed(garbage) << false;
    }
    void exactAnswersAreMarked() {
        QFETCH(QString, preset);
        QFETCH(Typed, typed);
        QFETCH(bool, right);
        TestApp app;
        MainWindow& w = *app.window;
        choose(w, presetPath(preset));
        w.controls.generateButton->click();
        QVERIFY(app.state.sheet);
        for (int q = 1; q <= SlotCount; ++q) {
            const QString key = keyText(app.state.sheet->questions[size_t(q - 1)]);
            // The label plus the key's text after its last '=' must rebuild the key. For the key
            // "1/2 × 2/3 = 1/3", the label is "1/2 × 2/3 =" and mid(+1) is " 1/3"; mid(+2) drops
            // the space and leaves the typed answer "1/3".
            QCOMPARE(w.expressions.labels[q - 1]->text() + key.mid(key.lastIndexOf(u'=') + 1), key);
            w.expressions.boxes[q - 1]->setText(typed(key.mid(key.lastIndexOf(u'=') + 2)));
        }
        w.controls.checkButton->click();
        int framed = 0;
        for (QLabel* frame : w.expressions.frames)
            framed += frame->isHidden() ? 0 : 1;
        // The wrong count kept in the state must equal the number of frames shown.
        QCOMPARE(app.state.wrongCount, framed);
        // Every slot when the form is wrong for every answer; a whole answer may stay right.
        if (right)
            QCOMPARE(framed, 0);
        else
            QVERIFY(framed > SlotCount / 2);
    }

    // Only presets with a term in the revised edition get a row, since presetPath can reach no
    // others.
    void presetSetsTabRangeAndOptions_data() {
        QTest::addColumn<QString>("name");
        for (const Preset& preset : presets())
            if (!preset.termIn(Edition::Revised).isEmpty())
                QTest::newRow(qPrintable(preset.name)) << preset.name;
    }

    // 常用题型 offers both editions and lists the chosen one's units under its own terms, a unit
    // of one edition only there; the choice is remembered for the next window.
    void editionChosenInTheMenu() {
        TestApp app;
        MainWindow& w = *app.window;
        // Returns the term whose list holds the unit, or an empty string when that edition lists
        // it nowhere.
        const auto termOf = [](const ListedUnits& listed, const QString& unit) {
            for (const auto& [term, names] : listed.terms)
                if (names.contains(unit)) return term;
            return QString();
        };
        const ListedUnits revised = listedUnits(w);
        // A fresh window checks 新版. Some units sit in a different term in each edition, and some
        // appear in only one edition.
        QCOMPARE(revised.edition, QStringLiteral("新版"));
        QCOMPARE(termOf(revised, QStringLiteral("1～6的表内除法")), QStringLiteral("二年级上册"));
        QCOMPARE(termOf(revised, QStringLiteral("混合运算")), QStringLiteral("三年级上册"));
        QCOMPARE(termOf(revised, QStringLiteral("几百几十乘一位数")), QStringLiteral("四年级上册"));
        QCOMPARE(termOf(revised, QStringLiteral("除数是整十数的口算除法")), QString());

        // Choosing 旧版 in the menu relists 常用题型 under the old edition's terms.
        choose(w, {CommonFormsMenu, QStringLiteral("旧版")});
        const ListedUnits old = listedUnits(w);
        QCOMPARE(old.edition, QStringLiteral("旧版"));
        QCOMPARE(termOf(old, QStringLiteral("1～6的表内除法")), QStringLiteral("二年级下册"));
        QCOMPARE(termOf(old, QStringLiteral("混合运算")), QStringLiteral("二年级下册"));
        QCOMPARE(termOf(old, QStringLiteral("几百几十乘一位数")), QString());
        QCOMPARE(termOf(old, QStringLiteral("除数是整十数的口算除法")),
                 QStringLiteral("四年级上册"));
        // Every unit of the edition, in its term, and nothing else.
        for (const Edition edition : {Edition::Revised, Edition::Old}) {
            const ListedUnits& listed = edition == Edition::Revised ? revised : old;
            QList<std::pair<QString, QStringList>> expected;
            for (const Term& term : presetsByTerm(edition)) {
                QStringList names;
                for (const int p : term.presets)
                    names << presets()[p].name;
                expected.append({term.name, names});
            }
            QCOMPARE(listed.terms, expected);
        }
        // A unit chosen from the old edition's list is set as from any other.
        choose(w, {CommonFormsMenu, QStringLiteral("二年级下册"), QStringLiteral("混合运算")});
        // A unit picked from the old list sets the window's preset index just as a revised one
        // would.
        QCOMPARE(w.forms.preset, *presetNamed(QStringLiteral("混合运算")));

        TestApp next;
        // Sharing the record folder makes the second window read the edition the first one chose.
        next.platform.recordDir = app.platform.recordDir; // the same user
        QCOMPARE(listedUnits(*next.window).edition, QStringLiteral("旧版"));
        choose(*next.window, {CommonFormsMenu, QStringLiteral("新版")});
        // The first window's menu, opened again, shows the choice made in the second window.
        QCOMPARE(listedUnits(w).edition, QStringLiteral("新版"));
    }

    void presetSetsTabRangeAndOptions() {
        QFETCH(QString, name);
        const int index = *presetNamed(name);
        const Recipe& recipe = presets()[index].recipe;
        TestApp app;
        MainWindow& w = *app.window;
        MainControls& c = w.controls;
        // The test starts on tab 0 for a division preset and on tab 4 for any other, and the next
        // check requires the preset to land on its own tab.
        c.modeTabs->setCurrentIndex(recipe.mode == OperationMode::Division ? 0 : 4);
        choose(w, presetPath(name));
        QCOMPARE(c.modeTabs->currentIndex(), modeIndex(recipe.mode));
        QCOMPARE(c.rangeMax->text(), QString::number(recipe.max));
        QCOMPARE(c.rangeMin->text(), QString::number(recipe.min));
        // The preset sets the tab, both range texts and the tab's options to the preset's recipe.
        QVERIFY(app.window->forms.of(recipe.mode) == recipe.options);
        // A preset's range is good as it stands (表内乘法's 9 and 9 too): no warning.
        QVERIFY2(app.messages->texts.isEmpty(), qPrintable(app.messages->texts.join(u'|')));
        // Choosing a preset makes no sheet; only 出题 does.
        QVERIFY(!app.state.sheet); // not pressed for the user
        c.generateButton->click();
        QVERIFY(app.state.sheet);
        // The sheet records the preset's index and the preset's full recipe.
        QCOMPARE(app.state.sheet->preset, index);
        QVERIFY(app.state.sheet->recipe == recipe);
        // The screen shows the sheet as its pages do: a carry sheet in the grid on both.
        const Presentation shown =
            c.expressionGroup->isHidden() ? Presentation::Grid : Presentation::Expressions;
        QCOMPARE(c.questionGroup->isHidden(), shown == Presentation::Expressions);
        QCOMPARE(shown, worksheetPage(*app.state.sheet).presentation);
        QCOMPARE(shown, keyPage(*app.state.sheet, 0, QString()).presentation);
        if (shown != Presentation::Grid) return;
        for (int q = 1; q <= SlotCount; ++q) {
            const Question& question = app.state.sheet->questions[size_t(q - 1)];
            QCOMPARE(w.grid.operandLabels[size_t(2 * q - 2)]->text(),
                     numberToText(question.numbers[0]));
            QCOMPARE(w.grid.operatorLabels[size_t(q - 1)]->text(),
                     operatorText(question.operators[0]));
            QCOMPARE(w.grid.operandLabels[size_t(2 * q - 1)]->text(),
                     numberToText(question.numbers[1]));
        }
    }

    // 组卷…: three parts, the sum shown as it changes, 出题 closing the dialog and setting the
    // sheet in sections; it is marked right, its pages carry the sections and the code, and it
    // is kept as an own preset that the menu offers and that makes the same kind of sheet.
    void mixedSheetFromTheDialog() {
        TestApp app;
        MainWindow& w = *app.window;
        w.controls.rangeMax->setText(QStringLiteral("20"));
        choose(w, {QStringLiteral("组卷…")});
        auto* dialog = w.findChild<MixDialog*>(QStringLiteral("组卷窗口"));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        auto* add = named<QPushButton>(*dialog, QStringLiteral("按钮_添加部分"));
        auto* go = named<QPushButton>(*dialog, QStringLiteral("按钮_组卷出题"));
        auto* sum = named<QLabel>(*dialog, QStringLiteral("标签_合计"));
        // The dialog opens with one part filling the whole 50.
        QCOMPARE(sum->text(), QStringLiteral("合计：50 / 50 题"));
        add->click();
        auto* second = named<QComboBox>(*dialog, QStringLiteral("组合框_部分2"));
        second->setCurrentIndex(second->findText(QStringLiteral("二年级上册 · 7～9的表内乘法")));
        // findText returns -1 when no entry matches, so an index above 0 proves the unit was found
        // and is not the first entry.
        QVERIFY(second->currentIndex() > 0);
        auto* third = named<QComboBox>(*dialog, QStringLiteral("组合框_部分3"));
        third->setCurrentIndex(third->findText(QStringLiteral("一年级下册 · 20以内的退位减法")));
        QVERIFY(third->currentIndex() > 0);
        // Three parts now add up to 51, and 出题 stays disabled until the sum is exactly 50.
        QCOMPARE(sum->text(), QStringLiteral("合计：51 / 50 题"));
        QVERIFY(!go->isEnabled());
        // 20 + 10 + 20 brings the sum back to 50 and enables 出题.
        named<QSpinBox>(*dialog, QStringLiteral("数值框_部分1"))->setValue(20);
        named<QSpinBox>(*dialog, QStringLiteral("数值框_部分2"))->setValue(10);
        named<QSpinBox>(*dialog, QStringLiteral("数值框_部分3"))->setValue(20);
        QCOMPARE(sum->text(), QStringLiteral("合计：50 / 50 题"));
        QVERIFY(go->isEnabled());

        // Kept under a name first: the name is asked, and a built-in one refused.
        app.asking->texts = {QStringLiteral("表内乘法"), QStringLiteral("周练")};
        named<QPushButton>(*dialog, QStringLiteral("按钮_保存组卷"))->click();
        QVERIFY(app.asking->texts.isEmpty());
        const QList<OwnPreset> kept = OwnPresetFile(app.platform.recordDir).load();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].name, QStringLiteral("周练"));
        QCOMPARE(kept[0].recipe, dialog->recipe());

        go->click();
        // The dialog may be destroyed after the click returns, so the check retries until it is
        // gone.
        QTRY_VERIFY(!w.findChild<MixDialog*>(QStringLiteral("组卷窗口")));
        QVERIFY(app.state.sheet);
        const Sheet sheet = *app.state.sheet;
        // The sheet has three parts, and the first keeps the range box's maximum of 20.
        QCOMPARE(sheet.parts.size(), 3);
        QCOMPARE(sheet.parts[0].recipe.max, 20);
        QVERIFY(!w.controls.expressionGroup->isHidden());
        for (int q = 1; q <= SlotCount; ++q)
            QCOMPARE(shownExpression(w, q), expressionText(sheet.questions[size_t(q - 1)]));

        // Three wrong answers are framed, the rest are right.
        for (int q = 1; q <= SlotCount; ++q) {
            const qint64 answer = pupilAnswer(sheet.questions[size_t(q - 1)]).value;
            // Slots 16, 32 and 48, the multiples of 16 among 50, get the answer plus one; those
            // are the three wrong ones.
            w.expressions.boxes[q - 1]->setText(QString::number(q % 16 == 0 ? answer + 1 : answer));
        }
        w.controls.checkButton->click();
        QCOMPARE(app.state.wrongCount, 3);

        const SheetPage page = worksheetPage(sheet);
        QCOMPARE(page.sections.size(), 3);
        // The second section's heading numbers the part and counts its 10 questions, and the page
        // carries the sheet's code.
        QVERIFY(page.sections[1].heading.startsWith(QStringLiteral("二、7～9的表内乘法（10题）")));
        QCOMPARE(page.codeText, QStringLiteral("卷号：") + sheetCode(sheet));
        QCOMPARE(keyPage(sheet, 0, QString()).sections.size(), 3);

        // The menu offers the kept mix, which makes a new sheet of the same parts.
        choose(w, {CommonFormsMenu, QStringLiteral("我的题型"), QStringLiteral("周练")});
        // The kept mix makes a new sheet, with a different seed, from the same parts.
        QVERIFY(app.state.sheet->seed != sheet.seed);
        QCOMPARE(app.state.sheet->parts, sheet.parts);
    }

    // 管理我的题型…: renamed, exported, deleted and imported back, asked before a name is
    // replaced; a file that is not a presets file changes nothing.
    void ownPresetsAreManaged() {
        TestApp app;
        MainWindow& w = *app.window;
        choose(w, presetPath(QStringLiteral("7～9的表内乘法")));
        app.asking->texts = {QStringLiteral("乘法口诀")};
        // The current preset is saved as 乘法口诀, and its saved recipe's first part points at the
        // preset's index.
        choose(w, {QStringLiteral("保存当前题型…")});
        const OwnPresetFile file(app.platform.recordDir);
        QCOMPARE(file.load().size(), 1);
        QCOMPARE(file.load()[0].recipe.parts[0].preset,
                 *presetNamed(QStringLiteral("7～9的表内乘法")));

        choose(w, {QStringLiteral("管理我的题型…")});
        auto* dialog = w.findChild<OwnPresetsDialog*>(QStringLiteral("管理我的题型窗口"));
        QVERIFY(dialog);
        auto* list = named<QListWidget>(*dialog, QStringLiteral("列表_我的题型"));
        QCOMPARE(list->count(), 1);
        // The new name is queued before the rename button asks, then checked both in the file and
        // in the list.
        app.asking->texts = {QStringLiteral("九九乘法")};
        named<QPushButton>(*dialog, QStringLiteral("按钮_重命名题型"))->click();
        QCOMPARE(file.load()[0].name, QStringLiteral("九九乘法"));
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("九九乘法")));

        // The export goes to a file in the program folder, which the imports below read back.
        const QString shared = app.programDir.filePath(QStringLiteral("shared.json"));
        app.asking->files = {shared};
        named<QPushButton>(*dialog, QStringLiteral("按钮_导出题型"))->click();
        QVERIFY(QFileInfo::exists(shared));

        // Importing over the same name asks; no replaces nothing.
        app.asking->files = {shared};
        // The queued "no" answers the replace question, and the one question asked names the
        // clashing preset.
        app.asking->answers = {false};
        named<QPushButton>(*dialog, QStringLiteral("按钮_导入题型"))->click();
        QCOMPARE(app.asking->asked.size(), 1);
        QVERIFY(app.asking->asked[0].contains(QStringLiteral("九九乘法")));

        // The queued "yes" confirms the delete, which empties both the file and the list.
        app.asking->answers = {true};
        named<QPushButton>(*dialog, QStringLiteral("按钮_删除题型"))->click();
        QVERIFY(file.load().isEmpty());
        QCOMPARE(list->count(), 0);

        const QString foreign = app.programDir.filePath(QStringLiteral("foreign.json"));
        QFile bad(foreign);
        // Valid JSON with a foreign format must add exactly one warning and leave the file empty.
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("{\"format\": \"other\"}") > 0);
        bad.close();
        const auto warningsBefore = app.messages->warnings.size();
        app.asking->files = {foreign};
        named<QPushButton>(*dialog, QStringLiteral("按钮_导入题型"))->click();
        QCOMPARE(app.messages->warnings.size(), warningsBefore + 1);
        QVERIFY(file.load().isEmpty());

        // With the name no longer taken, importing the exported file brings the one preset back
        // into the file and the list.
        app.asking->files = {shared};
        named<QPushButton>(*dialog, QStringLiteral("按钮_导入题型"))->click();
        QCOMPARE(file.load().size(), 1);
        QCOMPARE(list->count(), 1);
    }
};

// A test class with Q_OBJECT defined in this .cpp needs the moc output included below. QTEST_MAIN
// makes the application and runs each private slot as a test.
QTEST_MAIN(FormsWindowTest)
#include "tst_forms_window.moc"
