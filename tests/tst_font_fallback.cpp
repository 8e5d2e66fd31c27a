// The windows and the printed pages on a machine with WenQuanYi Micro Hei but no Noto Sans CJK,
// the package's other font choice. Fontconfig is pointed at a configuration that shows only
// that font and DejaVu, which fontconfig would otherwise take for a family it does not know.

#include "test_app.h"

#include "app/core/readings.h"
#include "generate/core/sheet_code.h"
#include "print/page_set.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString WenQuanYi = QStringLiteral("WenQuanYi Micro Hei");

QTemporaryDir& fontconfigDir() {
    static QTemporaryDir dir;
    return dir;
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
        file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                  "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                  "  <dir>/usr/share/fonts/truetype/wqy</dir>\n"
                                  "  <cachedir>%1</cachedir>\n"
                                  "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                  "</fontconfig>\n")
                       .arg(fontconfigDir().filePath(QStringLiteral("cache")))
                       .toUtf8());
        qputenv("FONTCONFIG_FILE", path.toLocal8Bit());
    }

private slots:
    void initTestCase();
    void controlsUseTheOtherFont_data();
    void controlsUseTheOtherFont();
    void pagesUseTheOtherFont();
};

void TestFontFallback::initTestCase() {
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.contains(QStringLiteral("Noto Sans CJK SC")), "Noto is still visible");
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

// A worksheet page and its key, set in the other font: its glyphs, never DejaVu's.
void TestFontFallback::pagesUseTheOtherFont() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const auto sheet =
        newSheet(OperationMode::Addition, readRange(QStringLiteral("100"), QStringLiteral("0")), 1);
    QVERIFY(sheet);
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("WenQuanYi"), "the page embeds no WenQuanYi font");
    QVERIFY2(!bytes.contains("DejaVu"), "the page fell back to DejaVu");
}

QTEST_MAIN(TestFontFallback)
#include "tst_font_fallback.moc"
