// The snapshot file, the print window, and the printed page.

#include "full_disk.h"
#include "generate/core/question.h"
#include "generate/core/sheet.h"
#include "generate/generate_worksheet.h"
#include "image_difference.h"
#include "pdf_tools.h"
#include "print/core/print_failure.h"
#include "print/core/print_geometry.h"
#include "print/core/snapshot_file.h"
#include "print/page_set.h"
#include "print/print_image.h"
#include "print/print_module.h"
#include "print/print_preview.h"
#include "test_app.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <functional>

namespace {

// The most that two pictures of one window differ by; see meanDifference.
constexpr double SameWindow = 4.0;

QImage onScreen(QWidget& window) {
    return window.grab().toImage();
}

QImage shownPicture(const PrintWindow& preview) {
    const auto* box = preview.findChild<QLabel*>(QStringLiteral("图片框1"));
    return box ? box->pixmap().toImage() : QImage();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the main window's 按钮_打印 and runs whileOpen inside the print window it opens, which
// is then closed with its 按钮_取消. False when no print window opened.
bool withPreview(TestApp& app, const std::function<void(PrintWindow&)>& whileOpen) {
    bool opened = false;
    QTimer::singleShot(0, app.window.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const auto close = qScopeGuard([modal] {
            auto* quit =
                modal ? modal->findChild<QPushButton*>(QStringLiteral("按钮_取消")) : nullptr;
            if (quit)
                quit->click();
            else if (modal)
                modal->close();
        });
        auto* preview = qobject_cast<PrintWindow*>(modal);
        if (!preview) return;
        opened = true;
        whileOpen(*preview);
    });
    app.window->controls.printButton->click();
    return opened;
}

void clickPrint(PrintWindow& preview) {
    preview.findChild<QPushButton*>(QStringLiteral("按钮_打印"))->click();
}

// The bounds of everything on the page that is not white paper.
QRect inkBounds(const QImage& page) {
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    QRect bounds;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] < 250) bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// Every entry of a directory, hidden ones included: a write that failed must leave nothing behind.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes writing into a directory fail. Taking away its write permission is enough for an
// ordinary user; root writes through that, so then the size of the files this process writes is
// also capped below the snapshot's size while the object lives.
class UnwritableDirectory {
public:
    explicit UnwritableDirectory(const QString& path) : m_path(path) {
        m_permissions = QFile::permissions(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(QDir(path).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            getrlimit(RLIMIT_FSIZE, &m_limit);
            rlimit capped = m_limit;
            capped.rlim_cur = 4096;
            m_capped = setrlimit(RLIMIT_FSIZE, &capped) == 0;
            m_signal = std::signal(SIGXFSZ, SIG_IGN);
        }
    }
    ~UnwritableDirectory() {
        if (m_capped) {
            setrlimit(RLIMIT_FSIZE, &m_limit);
            std::signal(SIGXFSZ, m_signal);
        }
        QFile::setPermissions(m_path, m_permissions);
    }
    UnwritableDirectory(const UnwritableDirectory&) = delete;
    UnwritableDirectory& operator=(const UnwritableDirectory&) = delete;

private:
    QString m_path;
    QFile::Permissions m_permissions;
    rlimit m_limit{};
    bool m_capped = false;
    void (*m_signal)(int) = SIG_DFL;
};

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void init();

    // First: it looks at what this process has loaded so far.
    void previewAloneLoadsNoPrinterSystem();
    void missingModuleIsToldInABox_data();
    void missingModuleIsToldInABox();
    void snapshotFileHoldsTheWindow();
    void freedMemoryGoesBackOnceIdle();
    void repeatPrintStartsTheWaitAfresh();
    void printWindowControls_data();
    void printWindowControls();
    void printWindowShowsTheSnapshot();
    void unwritableDirectoryPreviewsTheFreshSnapshot_data();
    void unwritableDirectoryPreviewsTheFreshSnapshot();
    void snapshotReplacesTheEntryItself_data();
    void snapshotReplacesTheEntryItself();
    void snapshotDirectoryOfAnInstalledProgram_data();
    void snapshotDirectoryOfAnInstalledProgram();
    void noDataDirectoryKeepsTheSnapshotInMemory();

    void printedPage();
    void printJobs_data();
    void printJobs();
    void blankPageWithoutPicture();
    void realFailureWarningBelongsToThePrintWindow();
    void fullDiskKeepsTheFileAsItWas_data();
    void fullDiskKeepsTheFileAsItWas();
    void specialFileIsNeverReplaced_data();
    void specialFileIsNeverReplaced();
    void verticalSignsStandLeftOfTheNumbers_data();
    void verticalSignsStandLeftOfTheNumbers();
    void remainderOnlyOnTheKey();

private:
    std::unique_ptr<TestApp> app;
};

void TestPrint::init() {
    app = std::make_unique<TestApp>();
    // The button that the end of a reveal shows.
    app->window->controls.printButton->show();
    app->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(app->window.get()));
}

namespace {
bool printerSystemLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/printsupport/");
}
} // namespace

// Opening and closing the print window makes no printer, so the printer system (Qt's print
// support plugin and the print service's libraries) is loaded only for a print.
void TestPrint::previewAloneLoadsNoPrinterSystem() {
    QVERIFY(!printerSystemLoaded());
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    QVERIFY(!printerSystemLoaded());
    QVERIFY(withPreview(*app, [](PrintWindow& preview) { clickPrint(preview); }));
    QVERIFY(printerSystemLoaded());
}

// Without a print module that loads, "打印" tells the user so in a box over the window, every
// time, and opens no print window.
void TestPrint::missingModuleIsToldInABox_data() {
    QTest::addColumn<QByteArray>("content"); // the module file's bytes; none: no file at all
    QTest::newRow("no module file") << QByteArray();
    QTest::newRow("a module that is no library") << QByteArray("not a shared object");
}

void TestPrint::missingModuleIsToldInABox() {
    QFETCH(QByteArray, content);
    const QString path = app->programDir.filePath(QStringLiteral("libvevuzov_print.so"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    app->platform.printing = makeModulePrinting(path);
    for (int click = 1; click <= 2; ++click) {
        app->window->controls.printButton->click();
        QCOMPARE(app->messages->warnings.size(), click);
        const FakeMessageBoxes::Warning& told = app->messages->warnings.last();
        QCOMPARE(told.text, PrintFailure::NoModule);
        QCOMPARE(told.title, PrintFailure::Title);
        QCOMPARE(told.parent, static_cast<QWidget*>(app->window.get()));
        QVERIFY(!QApplication::activeModalWidget());
    }
    QVERIFY(app->messages->texts.isEmpty());
}

// The memory a print window leaves is handed back once the program rests, not at every close,
// and a print window opened again before then puts off the release.
void TestPrint::freedMemoryGoesBackOnceIdle() {
    QTimer& release = app->window->memoryRelease;
    QVERIFY(!release.isActive());
    QVERIFY(withPreview(*app, [&](PrintWindow&) { QVERIFY(!release.isActive()); }));
    QVERIFY(release.isActive());
    QVERIFY(release.isSingleShot());
    QVERIFY(withPreview(*app, [&](PrintWindow&) {}));
    QVERIFY(release.remainingTime() > release.interval() / 2);
    QTRY_VERIFY_WITH_TIMEOUT(!release.isActive(), release.interval() * 3);
}

// "打印" clicked again late in the wait starts it afresh, and the wait ends in the hand-back.
void TestPrint::repeatPrintStartsTheWaitAfresh() {
    QTimer& release = app->window->memoryRelease;
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    QTRY_VERIFY_WITH_TIMEOUT(release.isActive() && release.remainingTime() < release.interval() / 2,
                             release.interval());
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    QVERIFY(release.isActive());
    QVERIFY(release.remainingTime() > release.interval() / 2);
    // The end of the wait hands the memory back: something is bound to it.
    QVERIFY(QObject::disconnect(&release, &QTimer::timeout, nullptr, nullptr));
}

void TestPrint::snapshotFileHoldsTheWindow() {
    MainWindow& window = *app->window;
    const QString path = QDir(app->programDir.path()).filePath(QStringLiteral("1.jpg"));
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    const QImage first = onScreen(window);
    const QByteArray firstFile = readFile(path);

    // Uncovered questions, an answer and a red frame make a different window.
    window.controls.cover->move(0, 700);
    window.grid.answerBoxes[0]->setText(QStringLiteral("17"));
    window.grid.wrongFrames[5]->show();
    const QImage second = onScreen(window);
    QVERIFY2(meanDifference(second, first) > 2 * SameWindow,
             qPrintable(QString::number(meanDifference(second, first))));
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));

    // The print window is gone, the main window is as it was and the file stays.
    QVERIFY(window.findChildren<PrintWindow*>().isEmpty());
    QCOMPARE(onScreen(window), second);
    QVERIFY(QFileInfo::exists(path));

    QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
    const QImage firstShot = QImage::fromData(firstFile);
    const QImage secondShot = QImage::fromData(readFile(path));
    // Three device pixels per pixel, so the page carries 288 dots per inch.
    QCOMPARE(secondShot.size(), window.size() * 3);
    QVERIFY2(meanDifference(firstShot, first) < SameWindow,
             qPrintable(QString::number(meanDifference(firstShot, first))));
    QVERIFY2(meanDifference(secondShot, second) < SameWindow,
             qPrintable(QString::number(meanDifference(secondShot, second))));

    // Drawn a band at a time, the snapshot is the window drawn whole, pixel for pixel.
    const QImage banded = snapshotOf(window);
    QImage whole(banded.size(), QImage::Format_RGB32);
    whole.setDevicePixelRatio(banded.devicePixelRatio());
    whole.fill(window.palette().color(QPalette::Window));
    window.render(&whole);
    QCOMPARE(banded, whole);
}

void TestPrint::printWindowControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    QTest::newRow("picture box") << "图片框1" << QByteArray("QLabel") << QRect(0, 0, 564, 638) << ""
                                 << true;
    QTest::newRow("printer") << "打印机1" << QByteArray("QWidget") << QRect(248, 639, 40, 32) << ""
                             << false;
    QTest::newRow("print") << "按钮_打印" << QByteArray("QPushButton") << QRect(49, 640, 56, 32)
                           << "打印" << true;
    QTest::newRow("quit") << "按钮_取消" << QByteArray("QPushButton") << QRect(453, 640, 56, 32)
                          << "退出" << true;
}

void TestPrint::printWindowControls() {
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        const auto found = preview.findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QWidget* control = found.first();
        QCOMPARE(QByteArray(control->metaObject()->className()), kind);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->isVisible(), shown);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
    }));
}

void TestPrint::printWindowShowsTheSnapshot() {
    MainWindow& window = *app->window;
    QVERIFY(!window.windowIcon().isNull());
    const QImage expected = onScreen(window);
    QByteArray printed;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        QCOMPARE(preview.windowTitle(), QStringLiteral("打印窗口"));
        QCOMPARE(preview.size(), QSize(572, 701));
        QCOMPARE(preview.minimumSize(), preview.maximumSize());
        QVERIFY(preview.windowIcon().isNull());
        QCOMPARE(preview.parentWidget(), &window);
        QVERIFY(preview.isModal());

        const QImage shown = shownPicture(preview);
        const auto* box = preview.findChild<QLabel*>(QStringLiteral("图片框1"));
        QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(564, 638));
        QVERIFY2(meanDifference(shown, expected) < SameWindow,
                 qPrintable(QString::number(meanDifference(shown, expected))));
        printed = preview.picture;
    }));
    // What prints is the file's content.
    QCOMPARE(printed, readFile(snapshotPath(app->programDir.path())));
}

void TestPrint::unwritableDirectoryPreviewsTheFreshSnapshot_data() {
    QTest::addColumn<bool>("olderFile");
    QTest::newRow("no file") << false;
    QTest::newRow("older file") << true;
}

void TestPrint::unwritableDirectoryPreviewsTheFreshSnapshot() {
    QFETCH(bool, olderFile);
    MainWindow& window = *app->window;
    const QString dir = app->programDir.path();
    const QString path = snapshotPath(dir);

    QByteArray older;
    if (olderFile) {
        QImage blue(window.size() * 3, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path, "JPG"));
        older = readFile(path);
    }

    const QImage expected = onScreen(window);
    QImage shown;
    QImage printed;
    {
        const UnwritableDirectory readOnly(dir);
        QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
            shown = shownPicture(preview);
            printed = QImage::fromData(preview.picture);
        }));
    }
    QCOMPARE(readFile(path), older);
    QCOMPARE(entriesOf(dir), olderFile ? QStringList{"1.jpg"} : QStringList{});
    for (const QImage& picture : {shown, printed}) {
        QVERIFY(!picture.isNull());
        QVERIFY2(meanDifference(picture, expected) < SameWindow,
                 qPrintable(QString::number(meanDifference(picture, expected))));
    }
}

// A link at "1.jpg", live or dangling, is replaced by a plain file and its target is never
// written; a directory there stays as it is. Either way the preview shows the fresh snapshot.
void TestPrint::snapshotReplacesTheEntryItself_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("live link") << "live link";
    QTest::newRow("dangling link") << "dangling link";
    QTest::newRow("directory") << "directory";
}

void TestPrint::snapshotReplacesTheEntryItself() {
    QFETCH(QString, entry);
    const QString dir = app->programDir.path();
    const QString path = snapshotPath(dir);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    const QByteArray targetBytes("not to be touched");
    if (entry == QStringLiteral("live link")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(targetBytes) == targetBytes.size());
    }
    if (entry == QStringLiteral("directory"))
        QVERIFY(QDir(dir).mkpath(QStringLiteral("1.jpg/inside")));
    else
        QVERIFY(QFile::link(target, path));

    const QImage expected = onScreen(*app->window);
    QByteArray shown;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) { shown = preview.picture; }));
    QVERIFY2(meanDifference(QImage::fromData(shown), expected) < SameWindow,
             qPrintable(QString::number(meanDifference(QImage::fromData(shown), expected))));

    const QFileInfo written(path);
    if (entry == QStringLiteral("directory")) {
        QVERIFY(written.isDir());
        QCOMPARE(entriesOf(path), QStringList{"inside"});
    } else {
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QCOMPARE(readFile(path), shown);
    }
    QCOMPARE(entriesOf(dir), QStringList{"1.jpg"});
    if (entry == QStringLiteral("live link"))
        QCOMPARE(readFile(target), targetBytes);
    else
        QVERIFY(!QFileInfo::exists(target));
}

// Run from the install prefix's bin/, however that directory is spelled, the snapshot goes to the
// user's data directory; from anywhere else, beside the program.
void TestPrint::snapshotDirectoryOfAnInstalledProgram_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("installedBinDir");
    QTest::addColumn<bool>("installed");

    // Directories that exist, and a link to one, made in init's program directory.
    QTest::newRow("installed") << "prefix/bin"
                               << "prefix/bin" << true;
    QTest::newRow("installed, spelled otherwise") << "prefix/bin/"
                                                  << "prefix/./lib/../bin" << true;
    QTest::newRow("installed, through a link") << "link/bin"
                                               << "prefix/bin" << true;
    QTest::newRow("build tree") << "build/bin"
                                << "prefix/bin" << false;
    QTest::newRow("beside the prefix") << "prefix"
                                       << "prefix/bin" << false;
    QTest::newRow("no prefix configured") << "prefix/bin"
                                          << "" << false;
}

void TestPrint::snapshotDirectoryOfAnInstalledProgram() {
    QFETCH(QString, programDir);
    QFETCH(QString, installedBinDir);
    QFETCH(bool, installed);
    const QDir root(app->programDir.path());
    QVERIFY(root.mkpath(QStringLiteral("prefix/bin")) &&
            root.mkpath(QStringLiteral("prefix/lib")) && root.mkpath(QStringLiteral("build/bin")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("prefix")),
                        root.filePath(QStringLiteral("link"))));
    const auto at = [&root](const QString& relative) {
        return relative.isEmpty() ? QString() : root.path() + u'/' + relative;
    };
    const QString appData = at(QStringLiteral("home/.local/share/vevuzov"));

    const QString chosen = snapshotDirectory(at(programDir), at(installedBinDir), appData);
    QCOMPARE(chosen, installed ? appData : at(programDir));

    // The program's own data directory is made on the first snapshot.
    app->platform.snapshotDir = chosen;
    QVERIFY(withPreview(*app, [](PrintWindow&) {}));
    QVERIFY(QFileInfo(snapshotPath(chosen)).isFile());
    QCOMPARE(QFileInfo::exists(root.filePath(QStringLiteral("prefix/bin/1.jpg"))),
             !installed && programDir.startsWith(QStringLiteral("prefix/bin")));
}

// With no absolute data directory the snapshot is previewed and printed from memory, and no file
// lands in the directory the program was started from.
void TestPrint::noDataDirectoryKeepsTheSnapshotInMemory() {
    QTemporaryDir startedIn;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startedIn.path()));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    app->platform.snapshotDir =
        userDataDirectory(QStringLiteral("data"), QString(), QStringLiteral("vevuzov"));
    QVERIFY(app->platform.snapshotDir.isEmpty());

    const QImage expected = onScreen(*app->window);
    QImage shown;
    QImage printed;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        shown = shownPicture(preview);
        printed = QImage::fromData(preview.picture);
    }));
    for (const QImage& picture : {shown, printed}) {
        QVERIFY(!picture.isNull());
        QVERIFY(meanDifference(picture, expected) < SameWindow);
    }
    QCOMPARE(entriesOf(startedIn.path()), QStringList{});
    QCOMPARE(entriesOf(app->programDir.path()), QStringList{});
}

void TestPrint::printedPage() {
    const QString pdf = app->dialogs->pdfPath;
    QRect printable;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        clickPrint(preview);
        // At 254 dots per inch one dot is a tenth of a millimetre.
        printable = preview.printer().pageLayout().paintRectPixels(254);
    }));
    QCOMPARE(pdfPageCount(pdf).value_or(-1), 1);
    const auto page = pdfPageSize(pdf);
    QVERIFY(page);
    QVERIFY2(std::abs(page->width() - 210) < 0.5 && std::abs(page->height() - 297) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(page->width()).arg(page->height())));

    // The window prints at its size on a 96-dpi screen, 5 mm in from the printable corner.
    const QRect expected(printable.topLeft() + QPoint(50, 50),
                         QSize(qRound(564 * 254 / 96.0), qRound(638 * 254 / 96.0)));
    const QRect ink = inkBounds(renderFirstPage(pdf));
    const auto within = [](int a, int b) { return std::abs(a - b) <= 10; };
    QVERIFY2(within(ink.left(), expected.left()) && within(ink.top(), expected.top()) &&
                 within(ink.right(), expected.right()) && within(ink.bottom(), expected.bottom()),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4; expected %5,%6 %7x%8")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(expected.x())
                            .arg(expected.y())
                            .arg(expected.width())
                            .arg(expected.height())));

    // The snapshot keeps its density on paper.
    const auto densities = pdfImageDensities(pdf);
    QVERIFY(densities);
    QCOMPARE(densities->size(), 1);
    QVERIFY2(densities->first() >= 287, qPrintable(QString::number(densities->first())));
}

void TestPrint::printJobs_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<bool>("printsPage");

    QTest::newRow("accepted") << true << "out.pdf" << true;
    QTest::newRow("cancelled") << false << "out.pdf" << false;
    QTest::newRow("job that cannot start") << true << "missing/out.pdf" << false;
}

void TestPrint::printJobs() {
    QFETCH(bool, accept);
    QFETCH(QString, pdfName);
    QFETCH(bool, printsPage);

    ScriptedPrintDialogs& dialogs = *app->dialogs;
    dialogs.accept = accept;
    dialogs.pdfPath = QDir(app->programDir.path()).filePath(pdfName);
    QList<int> pages;
    const QWidget* owner = nullptr;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        owner = &preview;
        for (int click = 0; click < 2; ++click) {
            clickPrint(preview);
            // A file that pdfinfo cannot read counts as -1 pages, which no row expects.
            pages << (QFileInfo::exists(dialogs.pdfPath)
                          ? pdfPageCount(dialogs.pdfPath).value_or(-1)
                          : 0);
            QFile::remove(dialogs.pdfPath);
            QVERIFY(preview.isVisible());
        }
    }));
    QCOMPARE(dialogs.opened, 2);
    QCOMPARE(pages, QList<int>(2, printsPage ? 1 : 0));
    QVERIFY(app->messages->texts.isEmpty());
    // A job that could not start is reported once per click, over the print window; a cancel
    // and a printed page say nothing.
    const bool failed = accept && !printsPage;
    QCOMPARE(app->messages->warnings.size(), failed ? 2 : 0);
    for (const FakeMessageBoxes::Warning& warning : app->messages->warnings) {
        QCOMPARE(warning.parent, owner);
        QCOMPARE(warning.title, QStringLiteral("温馨提示您："));
        QCOMPARE(warning.text, QStringLiteral("打印失败：无法写入 ") + dialogs.pdfPath);
    }
}

void TestPrint::blankPageWithoutPicture() {
    const QString pdf = QDir(app->programDir.path()).filePath(QStringLiteral("blank.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(printWorksheetPage(printer, QImage(), QSize(564, 638)));
    QCOMPARE(pdfPageCount(pdf).value_or(-1), 1);
    const QImage page = renderFirstPage(pdf);
    QVERIFY(!page.isNull());
    QVERIFY(inkBounds(page).isNull());
}

// The real box: a warning, modal over the print window, that waits for its OK.
void TestPrint::realFailureWarningBelongsToThePrintWindow() {
    app->platform.messages = std::move(realPlatform().messages);
    app->messages = nullptr;
    app->dialogs->pdfPath = QDir(app->programDir.path()).filePath(QStringLiteral("no/such/a.pdf"));
    QWidget* owner = nullptr;
    QWidget* parent = nullptr;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    closer.callOnTimeout(&closer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        parent = box->parentWidget();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(20);
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        owner = &preview;
        clickPrint(preview);
    }));
    QCOMPARE(parent, owner);
    QCOMPARE(title, QStringLiteral("温馨提示您："));
    QCOMPARE(text, QStringLiteral("打印失败：无法写入 ") + app->dialogs->pdfPath);
    QCOMPARE(icon, QMessageBox::Warning);
}

void TestPrint::fullDiskKeepsTheFileAsItWas_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("window picture, new file") << "按钮_打印" << false;
    QTest::newRow("window picture, over a file") << "按钮_打印" << true;
    QTest::newRow("answer key, new file") << "按钮_打印答案" << false;
    QTest::newRow("answer key, over a file") << "按钮_打印答案" << true;
}

// On a full disk a print into a file leaves no file, or the earlier one as it was, nothing
// else beside it, and says so over the print window.
void TestPrint::fullDiskKeepsTheFileAsItWas() {
    QFETCH(QString, button);
    QFETCH(bool, earlierFile);
    const QByteArray earlier("%PDF an earlier print");
    const FullDisk disk(earlierFile ? QStringLiteral("out.pdf") : QString(), earlier);
    if (!disk.isMounted()) QSKIP(qPrintable(disk.skipReason()));
    const QStringList before = disk.entries();
    QCOMPARE(before.contains(QStringLiteral("out.pdf")), earlierFile);

    MainWindow& window = *app->window;
    window.controls.rangeMax->setText(QStringLiteral("100"));
    window.controls.rangeMin->setText(QStringLiteral("9"));
    GenerateWorksheet(window);
    app->dialogs->pdfPath = disk.filePath(QStringLiteral("out.pdf"));
    QWidget* owner = nullptr;
    QVERIFY(withPreview(*app, [&](PrintWindow& preview) {
        owner = &preview;
        preview.findChild<QPushButton*>(button)->click();
    }));
    QCOMPARE(app->dialogs->opened, 1);
    QCOMPARE(disk.entries(), before);
    if (earlierFile) QCOMPARE(readFile(app->dialogs->pdfPath), earlier);
    QCOMPARE(app->messages->warnings.size(), 1);
    QCOMPARE(app->messages->warnings.first().parent, owner);
    QCOMPARE(app->messages->warnings.first().text,
             QStringLiteral("打印失败：无法写入 ") + app->dialogs->pdfPath);
}

void TestPrint::specialFileIsNeverReplaced_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("window picture") << "按钮_打印";
    QTest::newRow("answer key") << "按钮_打印答案";
}

// A FIFO where the PDF would go is not replaced by the print: it stays, and the print says it
// failed.
void TestPrint::specialFileIsNeverReplaced() {
    QFETCH(QString, button);
    MainWindow& window = *app->window;
    window.controls.rangeMax->setText(QStringLiteral("100"));
    GenerateWorksheet(window);
    const QByteArray fifo = QFile::encodeName(app->dialogs->pdfPath);
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    struct stat before {};
    QVERIFY(::stat(fifo.constData(), &before) == 0);

    QVERIFY(withPreview(
        *app, [&](PrintWindow& preview) { preview.findChild<QPushButton*>(button)->click(); }));
    QCOMPARE(app->dialogs->opened, 1);
    struct stat after {};
    QVERIFY(::stat(fifo.constData(), &after) == 0);
    QVERIFY(S_ISFIFO(after.st_mode));
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(app->messages->warnings.size(), 1);
}

namespace {

// A sheet of that recipe set out as 竖式, written with its key to a PDF in the folder.
QString verticalSetPdf(const QTemporaryDir& dir, const Recipe& recipe, Sheet* written = nullptr) {
    const SheetMaking made = makeSheet(recipe, 2024);
    if (!made.sheet) return {};
    Sheet sheet = *made.sheet;
    sheet.layout = SheetLayout::Vertical;
    const QString pdf = dir.filePath(QStringLiteral("vertical.pdf"));
    if (!writeSetPdf(pdf, setPageLayout(), {sheet}, true)) return {};
    if (written) *written = sheet;
    return pdf;
}

bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text).hasMatch();
}

} // namespace

void TestPrint::verticalSignsStandLeftOfTheNumbers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sign");
    QTest::newRow("+") << int(OperationMode::Addition) << "+";
    QTest::newRow("−") << int(OperationMode::Subtraction) << "−-";
    QTest::newRow("×") << int(OperationMode::Multiplication) << "×";
}

// Two numbers of one width, on the sheet and on its key: each sign ends left of the first digit
// of the number beside it and of the number above, never over a digit.
void TestPrint::verticalSignsStandLeftOfTheNumbers() {
    QFETCH(int, mode);
    QFETCH(QString, sign);
    FormOptions options = startingOptions(OperationMode(mode));
    options.first = NumberShape::TwoDigits;
    options.second = NumberShape::TwoDigits;
    QTemporaryDir dir;
    const bool times = mode == int(OperationMode::Multiplication);
    const QString pdf = verticalSetPdf(dir, {OperationMode(mode), 99, times ? 99 : 10, options});
    QVERIFY(!pdf.isEmpty());
    for (const int page : {1, 2}) {
        const auto words = pdfWords(pdf, page);
        QVERIFY(words);
        int signs = 0;
        for (const PdfWord& mark : *words) {
            if (mark.text.size() != 1 || !sign.contains(mark.text)) continue;
            // The lower number: on the sign's line, the nearest to the right of its middle.
            const PdfWord* lower = nullptr;
            for (const PdfWord& word : *words)
                if (isDigits(word.text) && qAbs(word.box.top() - mark.box.top()) < 1 &&
                    word.box.center().x() > mark.box.center().x() &&
                    (!lower || word.box.left() < lower->box.left()))
                    lower = &word;
            QVERIFY(lower);
            // The upper number: just above the lower one, its last digit in the same column.
            const PdfWord* upper = nullptr;
            for (const PdfWord& word : *words)
                if (isDigits(word.text) && qAbs(word.box.right() - lower->box.right()) < 1 &&
                    word.box.bottom() <= lower->box.top() + 5 &&
                    word.box.bottom() > lower->box.top() - 10)
                    upper = &word;
            QVERIFY(upper);
            QVERIFY2(
                mark.box.right() < lower->box.left() && mark.box.right() < upper->box.left(),
                qPrintable(QStringLiteral("%1 %2 %3").arg(upper->text, mark.text, lower->text)));
            ++signs;
        }
        QVERIFY(signs >= 8);
    }
}

// A long division with remainders as 竖式: the pupil's sheet leaves the remainder to be worked
// out, and the key writes it after "……" for every question that has one.
void TestPrint::remainderOnlyOnTheKey() {
    FormOptions options = startingOptions(OperationMode::Division);
    options.remainder = true;
    QTemporaryDir dir;
    Sheet sheet;
    const QString pdf = verticalSetPdf(dir, {OperationMode::Division, 99, 9, options}, &sheet);
    QVERIFY(!pdf.isEmpty());
    const QString questions = pdfPageText(pdf, 1).value_or(QString());
    const QString key = pdfPageText(pdf, 2).value_or(QString());
    QVERIFY(questions.contains(QStringLiteral("竖式练习")));
    QVERIFY2(!questions.contains(QStringLiteral("……")), qPrintable(questions));
    const QRegularExpression shown(QStringLiteral("/\\s*(\\d+)"));
    const int onPage = shown.match(questions).captured(1).toInt();
    QVERIFY(onPage > 0 && onPage < SheetQuestionCount);
    int remainders = 0;
    for (int q = 0; q < onPage; ++q)
        if (keyText(sheet.questions[size_t(q)]).contains(QStringLiteral("……"))) ++remainders;
    QVERIFY(remainders > 0);
    QCOMPARE(int(key.count(QStringLiteral("……"))), remainders);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
