// Loaded into the installed program as a Qt generic plugin, since the program takes no command
// line: it plays one user's session (a worksheet, its check, its preview, closing) on the real
// window and writes what it saw to stderr, one "driver: " line per finding, for the install test
// to judge.

#include "image_difference.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int PollMs = 50;
constexpr qint64 GiveUpMs = 60000;
const QSize MainWindowSize(564, 638);

void report(const QString& line) {
    std::fprintf(stderr, "driver: %s\n", qPrintable(line));
    std::fflush(stderr);
}

template <typename T> T* named(QWidget* parent, const QString& name) {
    return parent ? parent->findChild<T*>(name) : nullptr;
}

// Clicked from the event loop rather than from the poll's own tick: a click that opens a modal
// window returns only when it closes, and a timer never fires again while its tick is running.
void clickLater(QPushButton* button) {
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}

class InstallDriver final : public QObject {
public:
    InstallDriver() {
        m_poll.callOnTimeout(this, [this] { step(); });
        m_poll.start(PollMs);
        m_clock.start();
    }

private:
    enum class Stage { FindWindow, AwaitPrintButton, AwaitPreview, AwaitPreviewClosed, Done };

    void step() {
        if (m_clock.elapsed() > GiveUpMs) {
            report(QStringLiteral("FAIL gave up waiting at stage %1").arg(int(m_stage)));
            m_poll.stop();
            QApplication::exit(1);
            return;
        }
        switch (m_stage) {
        case Stage::FindWindow:
            return findWindow();
        case Stage::AwaitPrintButton:
            return awaitPrintButton();
        case Stage::AwaitPreview:
            return awaitPreview();
        case Stage::AwaitPreviewClosed:
            return awaitPreviewClosed();
        case Stage::Done:
            return;
        }
    }

    void findWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("主窗口") && widget->isVisible())
                m_main = widget;
        if (!m_main) return;
        report(QStringLiteral("main window %1x%2").arg(m_main->width()).arg(m_main->height()));
        auto* max = named<QLineEdit>(m_main, QStringLiteral("编辑框_最大"));
        auto* generate = named<QPushButton>(m_main, QStringLiteral("按钮_出题"));
        if (!max || !generate) return fail(QStringLiteral("controls of the main window missing"));
        // The lower box still holds its "0": twenty above it is a range with no warning.
        max->setText(QStringLiteral("20"));
        generate->click();
        int operands = 0;
        for (int k = 1; k <= 100; ++k) {
            const auto* label = named<QLabel>(m_main, QStringLiteral("标签_加减%1").arg(k));
            bool number = false;
            const int value = label ? label->text().toInt(&number) : -1;
            if (number && value >= 0 && value <= 20) ++operands;
        }
        report(QStringLiteral("worksheet operands in range %1").arg(operands));
        answerAndCheck();
        m_stage = Stage::AwaitPrintButton;
    }

    // Every answer right but one, then "检查": the installed program marks that one, and plays
    // its clip through the sound module when the module is installed.
    void answerAndCheck() {
        constexpr int WrongSlot = 7;
        for (int q = 1; q <= 50; ++q) {
            auto* box = named<QLineEdit>(m_main, QStringLiteral("编辑框_答题%1").arg(q));
            const auto* left = named<QLabel>(m_main, QStringLiteral("标签_加减%1").arg(2 * q - 1));
            const auto* right = named<QLabel>(m_main, QStringLiteral("标签_加减%1").arg(2 * q));
            if (!box || !left || !right) return fail(QStringLiteral("slot %1 missing").arg(q));
            const int sum = left->text().toInt() + right->text().toInt();
            box->setText(QString::number(q == WrongSlot ? sum + 1 : sum));
        }
        auto* check = named<QPushButton>(m_main, QStringLiteral("按钮_检查"));
        if (!check || !check->isVisible()) return fail(QStringLiteral("no 按钮_检查 shown"));
        check->click();
        QStringList shown;
        for (int q = 1; q <= 50; ++q) {
            const auto* frame = named<QWidget>(m_main, QStringLiteral("图片框_错题%1").arg(q));
            if (frame && frame->isVisible()) shown << QString::number(q);
        }
        report(QStringLiteral("wrong frames shown %1").arg(shown.join(QLatin1Char(' '))));
        report(QStringLiteral("sound module loaded %1").arg(soundModuleLoaded() ? "yes" : "no"));
    }

    static bool soundModuleLoaded() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libvevuzov_sound.so");
    }

    void awaitPrintButton() {
        auto* print = named<QPushButton>(m_main, QStringLiteral("按钮_打印"));
        if (!print || !print->isVisible()) return;
        report(QStringLiteral("print button shown"));
        m_stage = Stage::AwaitPreview;
        clickLater(print);
    }

    void awaitPreview() {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) return;
        report(QStringLiteral("preview opened \"%1\"").arg(preview->windowTitle()));
        auto* picture = named<QLabel>(preview, QStringLiteral("图片框1"));
        const QPixmap shown = picture ? picture->pixmap() : QPixmap();
        if (shown.isNull()) {
            report(QStringLiteral("preview picture none"));
        } else {
            // The picture against the window as it is now, both at the window's size: the reveal
            // is over, so the window has not changed since the snapshot.
            const double difference =
                meanDifference(shown.toImage(), m_main->grab().toImage(), MainWindowSize);
            report(QStringLiteral("preview picture %1x%2 difference %3")
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(difference, 0, 'f', 2));
        }
        auto* cancel = named<QPushButton>(preview, QStringLiteral("按钮_取消"));
        if (!cancel) return fail(QStringLiteral("preview has no 按钮_取消"));
        m_stage = Stage::AwaitPreviewClosed;
        clickLater(cancel);
    }

    void awaitPreviewClosed() {
        if (QApplication::activeModalWidget()) return;
        report(QStringLiteral("preview closed"));
        m_stage = Stage::Done;
        m_poll.stop();
        QMetaObject::invokeMethod(m_main, &QWidget::close, Qt::QueuedConnection);
    }

    void fail(const QString& why) {
        report(QStringLiteral("FAIL ") + why);
        m_stage = Stage::Done;
        m_poll.stop();
        QApplication::exit(1);
    }

    Stage m_stage = Stage::FindWindow;
    QTimer m_poll;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_main;
};

} // namespace

class InstallDriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "install_driver.json")

public:
    QObject* create(const QString&, const QString&) override { return new InstallDriver; }
};

#include "install_driver.moc"
