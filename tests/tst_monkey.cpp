// A long seeded session of random user actions on the real window, with the window's invariants
// checked after every action. VEVUZOV_MONKEY_ACTIONS sets the length (3000 by default) and
// VEVUZOV_MONKEY_SEED the seed; every failure names the seed and the actions that led to it.

#include "base/core/range_rules.h"
#include "reference_answer.h"
#include "test_app.h"
#include "ui/form_menu_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

quint64 fromEnvironment(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// What a pupil or a teacher might type into a range box: sensible ranges, narrow and reversed
// ones, negatives, fractions, full-width forms and other minus signs, values beyond 32 and 64 bits,
// and garbage.
const QStringList RangeTexts = {
    QStringLiteral("0"),
    QStringLiteral("1"),
    QStringLiteral("4"),
    QStringLiteral("5"),
    QStringLiteral("9"),
    QStringLiteral("10"),
    QStringLiteral("20"),
    QStringLiteral("100"),
    QStringLiteral("1000"),
    QStringLiteral("1000000"),
    QStringLiteral("-5"),
    QStringLiteral("-100"),
    QStringLiteral("3.5"),
    QStringLiteral("9.99"),
    QStringLiteral("-0.5"),
    QStringLiteral(""),
    QStringLiteral(" "),
    QStringLiteral("abc"),
    QStringLiteral("12a"),
    QStringLiteral("1e5"),
    QStringLiteral("0x10"),
    QStringLiteral("--3"),
    QStringLiteral("1.5.5"),
    QStringLiteral("00"),
    QStringLiteral("+7"),
    QStringLiteral("2147483647"),
    QStringLiteral("2147483646"),
    QStringLiteral("-2147483648"),
    QStringLiteral("2147483648"),
    QStringLiteral("99999999999"),
    QStringLiteral("99999999999999999999999"),
    QStringLiteral("１００"),
    QStringLiteral("２０"),
    QStringLiteral("－５"),
    QStringLiteral("３．５"),
    QStringLiteral("　８　"),
    QStringLiteral("−5"),
    QStringLiteral("﹣20"),
    QStringLiteral("nan"),
    QStringLiteral("1,000"),
    QStringLiteral("٣"),
};

// The number a text stands for, worked out here independently of the program: blanks around it
// dropped, full-width forms read as ASCII, "[sign]digits[.digits]"; the whole part and whether
// the fraction is zero. Nothing for anything else, or a whole part beyond 64 bits.
struct Reading {
    qint64 whole;
    bool fraction;
};

std::optional<Reading> readingOf(const QString& text) {
    QString ascii;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) u -= 0xFEE0;
        if (u == 0x3000) u = ' ';
        ascii.append(QChar(u));
    }
    static const QRegularExpression number(
        QStringLiteral("^[ \\t\\r\\n]*([+-]?)([0-9]*)(\\.([0-9]*))?[ \\t\\r\\n]*$"));
    const auto match = number.match(ascii);
    if (!match.hasMatch() || match.captured(2).size() + match.captured(4).size() == 0)
        return std::nullopt;
    QString whole = match.captured(2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 19) return std::nullopt;
    const auto magnitude = static_cast<__int128>(whole.isEmpty() ? 0 : whole.toULongLong());
    const bool negative = match.captured(1) == QStringLiteral("-");
    const __int128 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return std::nullopt;
    const bool fraction = match.captured(4).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return Reading{static_cast<qint64>(value), fraction};
}

// An operand: anything that is not a number reads as 0.
qint64 integerOf(const QString& text) {
    const auto reading = readingOf(text);
    return reading ? reading->whole : 0;
}

// An answer: only a whole number counts.
std::optional<qint64> wholeAnswerOf(const QString& text) {
    const auto reading = readingOf(text);
    if (!reading || reading->fraction) return std::nullopt;
    return reading->whole;
}

const QStringList ModeSigns[] = {
    {QStringLiteral("+")}, {QStringLiteral("-")}, {QStringLiteral("+"), QStringLiteral("-")},
    {QStringLiteral("×")}, {QStringLiteral("÷")}, {QStringLiteral("×"), QStringLiteral("÷")},
};

QString fullWidth(const QString& text) {
    QString wide;
    for (QChar c : text)
        wide.append(c.unicode() > 0x20 && c.unicode() < 0x7F ? QChar(c.unicode() + 0xFEE0) : c);
    return wide;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7E) return false;
    return true;
}

bool shown(const QWidget* widget) {
    return !widget->isHidden();
}

// Runs a timer's tick the way the event loop does, through its timeout signal, and only while
// the timer runs.
void tick(QTimer& timer) {
    if (timer.isActive()) QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

// Ends the run, naming the seed and the action, when an action has not returned within the
// limit: the session hangs.
class HangGuard {
public:
    HangGuard(quint64 seed, std::chrono::seconds limit)
        : m_thread([this, seed, limit] { watch(seed, limit); }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void started(int action) { m_action.store(action); }

private:
    void watch(quint64 seed, std::chrono::seconds limit) {
        std::unique_lock lock(m_mutex);
        int seen = -1;
        while (!m_wake.wait_for(lock, limit, [this] { return m_done; })) {
            const int now = m_action.load();
            if (now == seen) {
                std::fprintf(stderr, "monkey: seed %llu, action %d hangs\n",
                             static_cast<unsigned long long>(seed), now);
                std::abort();
            }
            seen = now;
        }
    }

    std::atomic<int> m_action{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last, so that it starts once the rest is ready
};

class Monkey {
public:
    explicit Monkey(quint64 seed) : m_seed(seed), m_app(seed), m_random(seed), w(*m_app.window) {
        // A message box runs its own event loop, in which the timers go on ticking.
        m_app.messages->whileOpen = [this] {
            if (m_random.bounded(3) == 0) tick(w.revealTimer);
            if (m_random.bounded(3) == 0) tick(w.blinkTimer);
        };
        w.show();
    }

    // One random action followed by the checks; false, with failure() set, when a check fails.
    bool step(int index) {
        m_index = index;
        using Action = void (Monkey::*)();
        struct Weighted {
            int weight;
            Action action;
        };
        static constexpr Weighted actions[] = {
            {3, &Monkey::changeTab},   {8, &Monkey::editRange}, {6, &Monkey::generate},
            {20, &Monkey::typeAnswer}, {4, &Monkey::answerAll}, {8, &Monkey::check},
            {24, &Monkey::tickReveal}, {3, &Monkey::tickBlink}, {4, &Monkey::print},
            {2, &Monkey::pickOption},
        };
        int total = 0;
        for (const auto& a : actions)
            total += a.weight;
        int pick = int(m_random.bounded(total));
        for (const auto& a : actions) {
            if (pick < a.weight) {
                (this->*a.action)();
                break;
            }
            pick -= a.weight;
        }
        return m_failure.isEmpty() && holdsAlways();
    }

    QString failure() const {
        QString text = QStringLiteral("seed %1, action %2: %3\nlast actions:")
                           .arg(m_seed)
                           .arg(m_index)
                           .arg(m_failure);
        for (const QString& done : m_log)
            text += QStringLiteral("\n  ") + done;
        return text;
    }

private:
    MainControls& c() { return w.controls; }
    GridControls& g() { return w.grid; }
    int tab() const { return w.controls.modeTabs->currentIndex(); }

    void log(const QString& what) {
        m_log.append(what);
        if (m_log.size() > 12) m_log.removeFirst();
    }

    bool fail(const QString& what) {
        if (m_failure.isEmpty()) m_failure = what;
        return false;
    }

    // After a generation or a tab change, 按钮_检查 waits for text in box 50 again.
    void forgetBox50() { m_box50HadText = false; }
    void noteBox50() {
        if (!g().answerBoxes[SlotCount - 1]->text().isEmpty()) m_box50HadText = true;
    }

    void changeTab() {
        const int mode = int(m_random.bounded(6));
        const bool changes = mode != tab();
        if (m_random.bounded(2) == 0) {
            log(QStringLiteral("tab %1 by setCurrentIndex").arg(mode));
            c().modeTabs->setCurrentIndex(mode);
        } else {
            log(QStringLiteral("tab %1 by a click").arg(mode));
            auto* bar = c().modeTabs->findChild<QTabBar*>();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(mode).center());
        }
        if (tab() != mode) {
            fail(QStringLiteral("tab %1 was not selected").arg(mode));
            return;
        }
        if (!changes) return;
        forgetBox50();
        noFrameShown(QStringLiteral("a tab change"));
    }

    // One entry of the 题型 menu that keeps the questions on the grid, where the tab has it. An
    // option may make a recipe that no question satisfies: "出题" then leaves everything as it is.
    void pickOption() {
        static const QStringList paths[] = {
            {QStringLiteral("进位"), QStringLiteral("必须进位")},
            {QStringLiteral("进位"), QStringLiteral("不进位")},
            {QStringLiteral("进位"), QStringLiteral("不限")},
            {QStringLiteral("退位"), QStringLiteral("必须退位")},
            {QStringLiteral("退位"), QStringLiteral("不退位")},
            {QStringLiteral("退位"), QStringLiteral("不限")},
            {QStringLiteral("得数不超过最大数值")},
            {QStringLiteral("不出简单题")},
            {QStringLiteral("题目不重复")},
        };
        const QStringList& path = paths[m_random.bounded(int(std::size(paths)))];
        QMenu* menu = &formMenu(w);
        emit menu->aboutToShow();
        for (const QString& text : path) {
            QAction* found = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == text) found = action;
            if (!found) return; // not an option of this tab
            if (found->menu()) {
                menu = found->menu();
            } else {
                log(QStringLiteral("题型 %1 on tab %2").arg(path.join(u'/')).arg(tab()));
                found->trigger();
            }
        }
    }

    // Text goes in the way a user puts it there: replaced by a paste, retyped key by key, one
    // more key, or one key taken back. Each change runs the range check.
    void editText(QLineEdit* box, const QString& text) {
        switch (m_random.bounded(4)) {
        case 0:
            box->setText(text);
            break;
        case 1:
            if (isAscii(text)) {
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, text);
            } else {
                box->setText(text);
            }
            break;
        case 2:
            QTest::keyClicks(box, QString(QStringLiteral("0123456789-.a ")[m_random.bounded(14)]));
            break;
        default:
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        }
    }

    void editRange() {
        const bool max = m_random.bounded(2) == 0;
        QLineEdit* box = max ? c().rangeMax : c().rangeMin;
        // Half the time one of the plain ranges at the head of the list, so that worksheets
        // come often enough to be revealed, answered and printed.
        const qsizetype plain = 10;
        const bool usual = m_random.bounded(2) == 0;
        editText(box, RangeTexts[m_random.bounded(usual ? plain : RangeTexts.size())]);
        log(QStringLiteral("range %1 now \"%2\"").arg(max ? "max" : "min", box->text()));
    }

    void generate() {
        const qsizetype warnings = m_app.messages->texts.size();
        const bool tablesBuilt = m_tablesBuilt;
        const bool box50HadText = m_box50HadText;
        m_tablesBuilt = true;
        forgetBox50();
        QTest::mouseClick(c().generateButton, Qt::LeftButton);
        const bool good = m_app.messages->texts.size() == warnings;
        if (!good && m_app.messages->texts.last() != RangeWarning::BadRange) {
            // A recipe that gives no sheet is refused, with its reason, before anything changed;
            // only a range the gate refuses resets the sheet first.
            m_tablesBuilt = tablesBuilt;
            m_box50HadText = box50HadText;
            log(QStringLiteral("出题 in mode %1 refused: no question fits").arg(tab()));
            return;
        }
        log(QStringLiteral("出题 in mode %1 with \"%2\" / \"%3\": %4")
                .arg(tab())
                .arg(c().rangeMax->text(), c().rangeMin->text(),
                     good ? QStringLiteral("worksheet") : QStringLiteral("warning")));
        if (!noFrameShown(QStringLiteral("a generation")) || !good) return;

        static const QRegularExpression decimal(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
        for (int k = 1; k <= OperandCount; ++k) {
            const QString text = g().operandLabels[k - 1]->text();
            if (!decimal.match(text).hasMatch())
                fail(QStringLiteral("operand %1 is \"%2\"").arg(k).arg(text));
        }
        for (int q = 1; q <= SlotCount; ++q) {
            const QString text = g().operatorLabels[q - 1]->text();
            if (!ModeSigns[tab()].contains(text))
                fail(QStringLiteral("operator %1 is \"%2\"").arg(q).arg(text));
        }
        if (c().cover->y() != 68 || !w.revealTimer.isActive())
            fail(QStringLiteral("the reveal did not start"));
    }

    // The expected answer of a slot as its labels show it now.
    qint64 expectedOf(int q) {
        if (!m_tablesBuilt) return 0; // nothing to read yet: every slot reads as empty
        return referenceAnswer(OperationMode(tab()), g().operatorLabels[q - 1]->text(),
                               integerOf(g().operandLabels[2 * q - 2]->text()),
                               integerOf(g().operandLabels[2 * q - 1]->text()));
    }

    // An answer as a pupil might type it: right in several spellings, wrong, empty or garbage.
    QString answerFor(int q) {
        const qint64 e = expectedOf(q);
        const QString right = QString::number(e);
        switch (m_random.bounded(12)) {
        case 0:
            return QString::number(e + 1);
        case 1:
            return QString::number(e - 1);
        case 2:
            return QString();
        case 3:
            return QStringLiteral("abc");
        case 4:
            return fullWidth(right);
        case 5:
            return right + QStringLiteral(".5");
        case 6:
            return QStringLiteral(" ") + right + QStringLiteral(" ");
        case 7:
            return QStringLiteral("99999999999999999999");
        default:
            return right;
        }
    }

    void typeAnswer() {
        const int q = m_random.bounded(3) == 0 ? SlotCount : 1 + int(m_random.bounded(SlotCount));
        QLineEdit* box = g().answerBoxes[q - 1];
        editText(box, answerFor(q));
        noteBox50();
        log(QStringLiteral("answer %1 now \"%2\"").arg(q).arg(box->text()));
    }

    // A pupil who works through the whole sheet, mostly right.
    void answerAll() {
        for (int q = 1; q <= SlotCount; ++q) {
            const QString right = QString::number(expectedOf(q));
            g().answerBoxes[q - 1]->setText(m_random.bounded(20) == 0 ? answerFor(q) : right);
        }
        noteBox50();
        log(QStringLiteral("all answers"));
    }

    void check() {
        if (!shown(c().checkButton)) return;
        log(QStringLiteral("检查 in mode %1").arg(tab()));
        QTest::mouseClick(c().checkButton, Qt::LeftButton);
        int wrong = 0;
        for (int q = 1; q <= SlotCount; ++q) {
            // Before the first sheet the tables name no box: every answer reads as empty, and
            // no frame can be shown, for the tables name no frame either.
            const auto answer =
                m_tablesBuilt ? wholeAnswerOf(g().answerBoxes[q - 1]->text()) : std::nullopt;
            const bool isWrong = answer != expectedOf(q);
            wrong += isWrong;
            if (shown(g().wrongFrames[q - 1]) != (isWrong && m_tablesBuilt))
                fail(QStringLiteral("slot %1 (%2 %3 %4, answer \"%5\") %6")
                         .arg(q)
                         .arg(g().operandLabels[2 * q - 2]->text(),
                              g().operatorLabels[q - 1]->text(),
                              g().operandLabels[2 * q - 1]->text(), g().answerBoxes[q - 1]->text(),
                              isWrong ? QStringLiteral("is wrong but has no frame")
                                      : QStringLiteral("is right but framed")));
        }
        if (w.state.wrongCount != wrong)
            fail(QStringLiteral("wrong count %1, expected %2").arg(w.state.wrongCount).arg(wrong));
    }

    void tickReveal() {
        if (w.revealTimer.isActive()) log(QStringLiteral("reveal tick at %1").arg(c().cover->y()));
        tick(w.revealTimer);
    }

    void tickBlink() {
        if (w.blinkTimer.isActive()) log(QStringLiteral("blink tick"));
        tick(w.blinkTimer);
    }

    // The main window's 打印, when it is there, and the print window closed again with 退出;
    // now and then, before that, one of its print buttons: the window picture, the answer key or
    // a class set of a few sheets, into a file (or the print dialog cancelled). A file that is
    // there afterwards is a whole PDF.
    void print() {
        if (!shown(c().printButton)) return;
        static const QStringList buttons = {QString(), QStringLiteral("按钮_打印"),
                                            QStringLiteral("按钮_打印答案"),
                                            QStringLiteral("按钮_打印练习卷")};
        const QString button =
            m_random.bounded(4) == 0 ? buttons[m_random.bounded(1, 4)] : QString();
        m_app.dialogs->accept = m_random.bounded(2) == 0;
        const int sheets = m_random.bounded(1, 5);
        const bool keys = m_random.bounded(2) == 0;
        const bool chooseSet = m_random.bounded(4) != 0;
        log(QStringLiteral("打印%1").arg(button.isEmpty() ? QString()
                                                          : QStringLiteral(" and ") + button));
        QFile::remove(m_app.dialogs->pdfPath);
        // Shared, so that a print window that never opened leaves the timer nothing dangling.
        const auto closed = std::make_shared<bool>(false);
        QTimer::singleShot(0, &w, [closed, button, sheets, keys, chooseSet] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* p = button.isEmpty() ? nullptr : modal->findChild<QPushButton*>(button)) {
                // The class set's own dialog opens inside the click: answered once it is up.
                QTimer::singleShot(0, modal, [modal, sheets, keys, chooseSet] {
                    QWidget* choice = QApplication::activeModalWidget();
                    if (!choice || choice == modal) return;
                    if (auto* spin = choice->findChild<QSpinBox*>(QStringLiteral("数值框_份数")))
                        spin->setValue(sheets);
                    if (auto* box = choice->findChild<QCheckBox*>(QStringLiteral("选择框_附答案")))
                        box->setChecked(keys);
                    if (auto* dialog = qobject_cast<QDialog*>(choice))
                        chooseSet ? dialog->accept() : dialog->reject();
                });
                p->click();
            }
            if (auto* quit = modal->findChild<QPushButton*>(QStringLiteral("按钮_取消"))) {
                quit->click();
                *closed = true;
            }
        });
        QTest::mouseClick(c().printButton, Qt::LeftButton);
        if (!*closed) fail(QStringLiteral("the print window did not open or had no 按钮_取消"));
        if (QApplication::activeModalWidget())
            fail(QStringLiteral("a modal window is still open after 退出"));
        QFile pdf(m_app.dialogs->pdfPath);
        if (pdf.exists()) {
            const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
            if (!bytes.startsWith("%PDF-") || !bytes.right(16).contains("%%EOF"))
                fail(QStringLiteral("%1 left a file that is no whole PDF").arg(button));
        }
    }

    bool noFrameShown(const QString& after) {
        for (int q = 1; q <= SlotCount; ++q)
            if (shown(g().wrongFrames[q - 1]))
                return fail(QStringLiteral("frame %1 shown after %2").arg(q).arg(after));
        return true;
    }

    bool holdsAlways() {
        // The cover rests at 52, starts a reveal at 68, and slides 42 per tick until it passes
        // 650.
        const int top = c().cover->y();
        const bool fromRest = top >= 52 && top <= 52 + 42 * 15 && (top - 52) % 42 == 0;
        const bool fromStart = top >= 68 && top <= 68 + 42 * 14 && (top - 68) % 42 == 0;
        if (c().cover->x() != 0 || !(fromRest || fromStart))
            return fail(QStringLiteral("the cover stands at %1, %2").arg(c().cover->x()).arg(top));
        if (shown(c().checkButton) != m_box50HadText)
            return fail(m_box50HadText ? QStringLiteral("检查 hidden though box 50 got text")
                                       : QStringLiteral("检查 shown before box 50 got text"));
        if (shown(c().rangeFrameMax) != shown(c().rangeFrameMin))
            return fail(QStringLiteral("the range frames blink apart"));
        return m_failure.isEmpty();
    }

    const quint64 m_seed;
    TestApp m_app;
    QRandomGenerator64 m_random;
    MainWindow& w;
    int m_index = 0;
    bool m_tablesBuilt = false; // the first 出题 fills the slot tables
    bool m_box50HadText = false;
    QString m_failure;
    QStringList m_log;
};

} // namespace

class MonkeyTest final : public QObject {
    Q_OBJECT

private slots:
    void randomSession();
};

void MonkeyTest::randomSession() {
    const quint64 seed = fromEnvironment("VEVUZOV_MONKEY_SEED", 20240607);
    const int actions = int(fromEnvironment("VEVUZOV_MONKEY_ACTIONS", 3000));
    // Printed first, so that even a crash or a hang leaves the seed in the log.
    qInfo("monkey: %d actions, seed %llu", actions, seed);
    Monkey monkey(seed);
    HangGuard guard(seed, std::chrono::seconds(60));
    for (int i = 1; i <= actions; ++i) {
        guard.started(i);
        QVERIFY2(monkey.step(i), qPrintable(monkey.failure()));
    }
}

// A long run takes longer than Qt Test's default five minutes per test function; the hang guard
// watches each action instead.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    QApplication app(argc, argv);
    MonkeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"
