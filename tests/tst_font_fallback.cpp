// The windows and the printed pages on a machine with WenQuanYi Micro Hei but no Noto Sans CJK,
// the package's other font choice. Fontconfig is pointed at a configuration that shows only
// that font and DejaVu, which fontconfig would otherwise take for a family it does not know.
// Run with VEVUZOV_TEST_FONTS=dejavu (the test tst_font_fallback_no_cjk), it shows DejaVu alone,
// which has no Chinese: then no page is printed or written, and the user is told which package
// to install. Run with VEVUZOV_TEST_FONTS=mislabelled (tst_font_fallback_mislabelled), DejaVu
// also says it is for Simplified Chinese and WenQuanYi goes by another name: the face that
// fontconfig offers first for Chinese lacks the Chinese, and the pages find the one that has it.

#include "sheets.h"
#include "test_app.h"

#include "base/core/readings.h"
#include "generate/core/sheet_code.h"
#include "pdf_tools.h"
#include "print/core/print_failure.h"
#include "print/page_set.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString WenQuanYi = QStringLiteral("WenQuanYi Micro Hei");

QTemporaryDir& fontconfigDir() {
    static QTemporaryDir dir;
    return dir;
}

// Only DejaVu, no Chinese font at all.
bool withoutCjk() {
    return qgetenv("VEVUZOV_TEST_FONTS") == "dejavu";
}

// DejaVu labelled for Simplified Chinese, and WenQuanYi's faces renamed.
bool mislabelled() {
    return qgetenv("VEVUZOV_TEST_FONTS") == "mislabelled";
}
const QString Renamed = QStringLiteral("Vevuzov Renamed");

QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
}

} // namespace

class TestFontFallback final : public QObject {
    Q_OBJECT

public:
    // Before the application exists, since fontconfig reads its configuration once.
    static void initMain() {
        const QString path = fontconfigDir().filePath(QStringLiteral("fonts.conf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        // In the mislabelled run, fontconfig's scan relabels DejaVu and renames WenQuanYi.
        const QString mislabel =
            QStringLiteral("  <match target=\"scan\">\n"
                           "    <test name=\"family\" compare=\"contains\"><string>DejaVu</string>"
                           "</test>\n"
                           "    <edit name=\"lang\" mode=\"assign_replace\"><langset>"
                           "<string>zh-cn</string><string>en</string></langset></edit>\n"
                           "  </match>\n"
                           "  <match target=\"scan\">\n"
                           "    <test name=\"family\" compare=\"contains\"><string>WenQuanYi"
                           "</string></test>\n"
                           "    <edit name=\"family\" mode=\"assign_replace\"><string>%1</string>"
                           "</edit>\n"
                           "  </match>\n")
                .arg(Renamed);
        file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                  "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                  "%1%3"
                                  "  <cachedir>%2</cachedir>\n"
                                  "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                  "</fontconfig>\n")
                       .arg(withoutCjk()
                                ? QString()
                                : QStringLiteral("  <dir>/usr/share/fonts/truetype/wqy</dir>\n"),
                            fontconfigDir().filePath(QStringLiteral("cache")),
                            mislabelled() ? mislabel : QString())
                       .toUtf8());
        qputenv("FONTCONFIG_FILE", path.toLocal8Bit());
    }

private slots:
    void initTestCase();
    void controlsUseTheOtherFont_data();
    void controlsUseTheOtherFont();
    void pagesUseTheOtherFont();
    void pagesFindAFaceWithTheirCharacters();
    void noChineseFontWritesNoFile();
    void noChineseFontPrintsNothing_data();
    void noChineseFontPrintsNothing();
    void noChineseFontOnTheCommandLine();
};

void TestFontFallback::initTestCase() {
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.contains(QStringLiteral("Noto Sans CJK SC")), "Noto is still visible");
    if (withoutCjk() || mislabelled())
        QVERIFY2(!families.contains(WenQuanYi), "WenQuanYi is still visible");
    else
        QVERIFY2(families.contains(WenQuanYi), "fonts-wqy-microhei is not installed");
}

void TestFontFallback::controlsUseTheOtherFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("operand") << QStringLiteral("标签_加减17") << QStringLiteral("888");
    QTest::newRow("operator") << QStringLiteral("标签_加符9") << QStringLiteral("×");
    QTest::newRow("range caption") << QStringLiteral("标签_最大") << QStringLiteral("最大数值：");
    QTest::newRow("range box") << QStringLiteral("编辑框_最大") << QStringLiteral("100");
    QTest::newRow("button") << QStringLiteral("按钮_出题") << QStringLiteral("出题");
}

// Digits and Chinese come from one face, and the texts fit the controls drawn for them.
void TestFontFallback::controlsUseTheOtherFont() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    if (withoutCjk() || mislabelled()) QSKIP("WenQuanYi is not visible in this run");
    TestApp app;
    auto* control = app.window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QFontInfo(control->font()).family(), WenQuanYi);
    const QFontMetrics metrics = control->fontMetrics();
    for (char32_t character : text.toUcs4())
        QVERIFY2(metrics.inFontUcs4(character), qPrintable(text));
    if (qobject_cast<QLabel*>(control))
        QVERIFY(metrics.horizontalAdvance(text) <= control->contentsRect().width());
}

// A worksheet page and its key, set in the other font: its glyphs, never DejaVu's, and every
// question as text on the page.
void TestFontFallback::pagesUseTheOtherFont() {
    if (withoutCjk() || mislabelled()) QSKIP("WenQuanYi is not visible in this run");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const auto sheet =
        classicSheet(OperationMode::Addition, QStringLiteral("100"), QStringLiteral("0"), 1);
    QVERIFY(sheet);
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("WenQuanYi"), "the page embeds no WenQuanYi font");
    QVERIFY2(!bytes.contains("DejaVu"), "the page fell back to DejaVu");

    const LabelTexts texts = labelTexts((*sheet).questions);
    for (int page = 1; page <= 2; ++page) {
        const QString text = withoutBlanks(pdfPageText(pdf, page).value_or(QString()));
        QVERIFY2(text.contains(QStringLiteral("加法运算")), qPrintable(text.left(40)));
        // The text layer names each glyph by the character drawn, not a radical that shares it.
        const QString heading = page == 1 ? QStringLiteral("日期：") : QStringLiteral("月");
        QVERIFY2(text.contains(heading), qPrintable(text.left(80)));
        if (page == 1) QVERIFY2(text.contains(QStringLiteral("最大数值：")), qPrintable(text));
        for (int q = 1; q <= 50; ++q) {
            const QString& left = texts.operands[size_t(2 * q - 2)];
            const QString& right = texts.operands[size_t(2 * q - 1)];
            QString line = QStringLiteral("%1：%2+%3=").arg(q).arg(left, right);
            if (page == 2) line += QString::number(left.toLongLong() + right.toLongLong());
            QVERIFY2(text.contains(line), qPrintable(line));
        }
    }
}

// Neither face asked for is there, and a face that says it is for Chinese lacks the Chinese; the
// face that has every character of the page sets it.
void TestFontFallback::pagesFindAFaceWithTheirCharacters() {
    if (!mislabelled()) QSKIP("every face keeps its name and languages in this run");
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QVERIFY2(chinese.contains(QStringLiteral("DejaVu Sans")) && chinese.contains(Renamed),
             qPrintable(chinese.join(u',')));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const auto sheet =
        classicSheet(OperationMode::Division, QStringLiteral("100"), QStringLiteral("9"), 1);
    QVERIFY(sheet);
    QString error;
    QVERIFY2(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true, &error),
             qPrintable(error));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("WenQuanYi"), "the page embeds no WenQuanYi font");
    const QString text = withoutBlanks(pdfPageText(pdf, 1).value_or(QString()));
    QVERIFY2(text.contains(QStringLiteral("除法运算")), qPrintable(text.left(40)));
}

// Without any font for the Chinese, a set is not written at all: the writer says which package
// to install, and an earlier file stays as it was.
void TestFontFallback::noChineseFontWritesNoFile() {
    if (!withoutCjk()) QSKIP("a Chinese font is visible in this run");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const auto sheet =
        classicSheet(OperationMode::Division, QStringLiteral("100"), QStringLiteral("9"), 1);
    QVERIFY(sheet);
    QString error;
    QVERIFY(!writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true, &error));
    QCOMPARE(error, QStringLiteral("找不到中文字体：请安装 fonts-noto-cjk"));
    QVERIFY(!QFile::exists(pdf));
}

void TestFontFallback::noChineseFontPrintsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("answer key") << QStringLiteral("按钮_打印答案");
    QTest::newRow("class set") << QStringLiteral("按钮_打印练习卷");
}

// From the print window, a key or a set without a font prints nothing and warns over the
// window with the package to install.
void TestFontFallback::noChineseFontPrintsNothing() {
    QFETCH(QString, button);
    if (!withoutCjk()) QSKIP("a Chinese font is visible in this run");
    TestApp app;
    app.window->controls.rangeMax->setText(QStringLiteral("100"));
    app.window->controls.rangeMin->setText(QStringLiteral("9"));
    app.window->controls.generateButton->click();
    QVERIFY(app.state.sheet);
    PrintWindow preview(*app.window, QByteArray());
    // The class set's dialog, taken with its first choice of one sheet with its key.
    QTimer accept;
    accept.callOnTimeout(&accept, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    accept.start(5);
    preview.findChild<QPushButton*>(button)->click();
    QCOMPARE(app.dialogs->opened, 1);
    QVERIFY(!QFile::exists(app.dialogs->pdfPath));
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings.first().parent, &preview);
    QCOMPARE(app.messages->warnings.first().text,
             QStringLiteral("找不到中文字体：请安装 fonts-noto-cjk"));
}

// The command line: that one line on its error output, exit code 1, no file.
void TestFontFallback::noChineseFontOnTheCommandLine() {
    if (!withoutCjk()) QSKIP("a Chinese font is visible in this run");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    QProcess program;
    program.start(QStringLiteral(VEVUZOV_PROGRAM),
                  {QStringLiteral("--pdf"), pdf, QStringLiteral("--max"), QStringLiteral("100"),
                   QStringLiteral("--sheets"), QStringLiteral("3"), QStringLiteral("--answers")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("找不到中文字体：请安装 fonts-noto-cjk\n"));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestFontFallback)
#include "tst_font_fallback.moc"
