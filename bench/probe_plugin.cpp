// Loaded into the program (or the floor window) as a Qt generic plugin, so that both are measured
// by the same instrument and the program needs no hook of its own. It reports on stderr, in
// "probe: " lines, the moment the first frame of the top-level window has been painted, the
// memory at that moment, and the window's plain widgets by class, all and shown. With the spec
// "rounds=N" it then plays N rounds of worksheet, answers, check and preview on the real window
// and reports the memory as the rounds go by; otherwise it closes the window at once.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr int ModeCount = 6;
constexpr qint64 RoundGiveUpMs = 60000;
// How long the program rests on a sampled round before its memory is read and "打印" clicked,
// and again after the print window has closed.
constexpr qint64 SettleMs = 5000;

qint64 nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A field of /proc/self/status in kB, such as "VmHWM" (peak resident) or "VmRSS".
qint64 statusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ')[0].toLongLong();
    return -1;
}

void report(const char* what, const QString& values) {
    std::fprintf(stderr, "probe: %s %s\n", what, qPrintable(values));
    std::fflush(stderr);
}

QString memory() {
    // The heap in use shows a leak most plainly; resident sizes include the allocator's slack.
    return QStringLiteral("hwm %1 rss %2 heap %3")
        .arg(statusKilobytes("VmHWM"))
        .arg(statusKilobytes("VmRSS"))
        .arg(qint64(mallinfo2().uordblks / 1024));
}

template <typename T> T* named(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

// Clicked from the event loop: a click that opens a modal window returns only once it closes,
// and the poll that asked for it must keep ticking meanwhile.
void clickLater(QPushButton* button) {
    if (button) QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}

class Probe final : public QObject {
public:
    explicit Probe(int rounds) : m_rounds(rounds) {
        QCoreApplication::instance()->installEventFilter(this);
        m_poll.callOnTimeout(this, [this] { step(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            m_window = static_cast<QWidget*>(watched);
            // The window is painted first and its children after it, all in one pass that ends
            // by putting the frame on screen; a queued call runs once that pass is over.
            QMetaObject::invokeMethod(this, &Probe::firstFramePainted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    enum class Stage {
        Generate,
        AwaitReveal,
        SettleBeforePrint,
        AwaitPreview,
        AwaitPreviewClosed,
        Settle
    };

    void firstFramePainted() {
        // The processor time, all threads together, steadier than the wall clock on a busy machine.
        report("painted", QStringLiteral("at %1 cpu %2")
                              .arg(nanoseconds(CLOCK_MONOTONIC))
                              .arg(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)));
        report("startup", memory());
        reportWidgets();
        if (m_rounds <= 0 || !m_window) return closeWindow();
        auto* max = named<QLineEdit>(m_window, "编辑框_最大");
        auto* min = named<QLineEdit>(m_window, "编辑框_最小");
        if (!max || !min) return fail("range boxes missing");
        // The lower box still holds "0" when the upper one is typed: no warning on the way.
        max->setText(QStringLiteral("99"));
        min->setText(QStringLiteral("2"));
        m_poll.start(1);
    }

    void reportWidgets() {
        int labels = 0, shownLabels = 0, edits = 0, buttons = 0, shownButtons = 0;
        for (const QWidget* child : m_window->findChildren<QWidget*>()) {
            const QByteArray kind = child->metaObject()->className();
            labels += kind == "QLabel";
            shownLabels += kind == "QLabel" && !child->isHidden();
            edits += kind == "QLineEdit";
            buttons += kind == "QPushButton";
            shownButtons += kind == "QPushButton" && !child->isHidden();
        }
        report("widgets",
               QStringLiteral("labels %1 shownlabels %2 edits %3 buttons %4 shownbuttons %5")
                   .arg(labels)
                   .arg(shownLabels)
                   .arg(edits)
                   .arg(buttons)
                   .arg(shownButtons));
    }

    void step() {
        if (m_roundClock.isValid() && m_roundClock.elapsed() > RoundGiveUpMs)
            return fail("a round took too long");
        switch (m_stage) {
        case Stage::Generate:
            return generate();
        case Stage::AwaitReveal:
            return awaitReveal();
        case Stage::SettleBeforePrint:
            return settleBeforePrint();
        case Stage::AwaitPreview:
            return awaitPreview();
        case Stage::AwaitPreviewClosed:
            return awaitPreviewClosed();
        case Stage::Settle:
            return settle();
        }
    }

    void generate() {
        m_roundClock.start();
        if (auto* tabs = named<QTabWidget>(m_window, "选择夹_选择方式"))
            tabs->setCurrentIndex(m_done % ModeCount);
        auto* generateButton = named<QPushButton>(m_window, "按钮_出题");
        if (!generateButton) return fail("按钮_出题 missing");
        generateButton->click();
        // The reveal runs its course a row per millisecond instead of a row per half second.
        if (auto* reveal = m_window->findChild<QTimer*>(QStringLiteral("时钟_计时")))
            if (reveal->isActive()) reveal->setInterval(1);
        m_stage = Stage::AwaitReveal;
    }

    void awaitReveal() {
        auto* print = named<QPushButton>(m_window, "按钮_打印");
        if (!print || !print->isVisible()) return;
        // Answers in every box, some right and most wrong; the last one brings up "检查".
        for (int q = 1; q <= 50; ++q)
            if (auto* box = m_window->findChild<QLineEdit*>(QStringLiteral("编辑框_答题%1").arg(q)))
                box->setText(QString::number((q * 7 + m_done) % 20));
        auto* check = named<QPushButton>(m_window, "按钮_检查");
        if (!check || !check->isVisible()) return fail("按钮_检查 not shown");
        check->click();
        m_stage = Stage::SettleBeforePrint;
        m_settleClock.start();
    }

    // On a sampled round the clip that "检查" started (and on the first, the sound module it
    // loaded) has settled before the memory is read and "打印" clicked, so that neither is
    // counted against printing.
    bool sampled(int round) const { return round == 1 || round % 10 == 0 || round == m_rounds; }

    void settleBeforePrint() {
        if (sampled(m_done + 1) && m_settleClock.elapsed() < SettleMs) return;
        m_rssBeforePrint = statusKilobytes("VmRSS");
        m_stage = Stage::AwaitPreview;
        clickLater(named<QPushButton>(m_window, "按钮_打印"));
    }

    void awaitPreview() {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) return;
        m_stage = Stage::AwaitPreviewClosed;
        clickLater(named<QPushButton>(preview, "按钮_取消"));
    }

    void awaitPreviewClosed() {
        if (QApplication::activeModalWidget()) return;
        ++m_done;
        if (m_done == 1) m_rssBeforeFirstPrint = m_rssBeforePrint;
        if (sampled(m_done)) {
            // Read at once, then again once the window has been closed for a while.
            m_rssAtClose = statusKilobytes("VmRSS");
            m_settleClock.start();
            m_stage = Stage::Settle;
            return;
        }
        nextRound();
    }

    void settle() {
        if (m_settleClock.elapsed() < SettleMs) return;
        report(qPrintable(QStringLiteral("round %1").arg(m_done)),
               memory() + QStringLiteral(" before %1 closed %2 first %3")
                              .arg(m_rssBeforePrint)
                              .arg(m_rssAtClose)
                              .arg(m_rssBeforeFirstPrint));
        nextRound();
    }

    void nextRound() {
        m_stage = Stage::Generate;
        m_roundClock.invalidate();
        if (m_done == m_rounds) {
            m_poll.stop();
            closeWindow();
        }
    }

    void closeWindow() {
        if (m_window) QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
    }

    void fail(const char* why) {
        report("FAIL", QString::fromUtf8(why));
        m_poll.stop();
        QApplication::exit(1);
    }

    const int m_rounds;
    int m_done = 0;
    Stage m_stage = Stage::Generate;
    QPointer<QWidget> m_window;
    QTimer m_poll;
    QElapsedTimer m_roundClock;
    QElapsedTimer m_settleClock;
    qint64 m_rssBeforePrint = 0;
    qint64 m_rssBeforeFirstPrint = 0;
    qint64 m_rssAtClose = 0;
};

} // namespace

class ProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe_plugin.json")

public:
    // spec: empty for start-up only, or "rounds=N".
    QObject* create(const QString&, const QString& spec) override {
        const QString prefix = QStringLiteral("rounds=");
        return new Probe(spec.startsWith(prefix) ? spec.mid(prefix.size()).toInt() : 0);
    }
};

#include "probe_plugin.moc"
