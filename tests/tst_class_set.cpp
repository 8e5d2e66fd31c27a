// The sheet on screen and its code, the worksheet page, and class sets printed from the print
// window through the print seam.

#include "base/core/readings.h"
#include "full_disk.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "pdf_tools.h"
#include "print/core/sheet_page.h"
#include "print/core/vertical_layout.h"
#include "print/page_painter.h"
#include "print/page_set.h"
#include "print/print_class_set.h"
#include "settings/form_options.h"
#include "sheets.h"
#include "test_app.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <numeric>

#include <sys/stat.h>

Q_DECLARE_METATYPE(SheetLayout)

namespace {

// The text of one page as it stands on paper, row by row, without blanks.
QString pageText(const QString& pdf, int page) {
    return pdfPageText(pdf, page).value_or(QString()).remove(
        QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
}

// The answer a slot must show, worked out here on its own.
qint64 reference(const QString& sign, qint64 a, qint64 b) {
    if (sign == QStringLiteral("+")) return a + b;
    if (sign == QStringLiteral("-")) return a - b;
    if (sign == QStringLiteral("×")) return a * b;
    return b == 0 ? 0 : a / b;
}

// The 50 questions as a page shows them, without blanks; with their answers on a key.
QStringList questionLines(const LabelTexts& texts, bool answers) {
    QStringList lines;
    for (int q = 1; q <= 50; ++q) {
        const QString& left = texts.operands[2 * q - 2];
        const QString& sign = texts.operators[q - 1];
        const QString& right = texts.operands[2 * q - 1];
        QString line = QStringLiteral("%1：%2%3%4=").arg(q).arg(left, sign, right);
        if (answers)
            line += QString::number(reference(sign, readInteger(left), readInteger(right)));
        lines << line;
    }
    return lines;
}

// The first line missing from a page's text, or after the one before it, as paper prints it
// (the minus sign "−"); empty when all are in order.
QString firstMissing(const QString& text, const QStringList& lines) {
    qsizetype at = 0;
    for (QString line : lines) {
        line.replace(u'-', PaperMinus);
        const qsizetype found = text.indexOf(line, at);
        if (found < 0) return line;
        at = found + line.size();
    }
    return QString();
}

LabelTexts onScreen(const MainWindow& window) {
    LabelTexts texts;
    for (int k = 0; k < OperandCount; ++k)
        texts.operands[size_t(k)] = window.grid.operandLabels[size_t(k)]->text();
    for (int q = 0; q < SlotCount; ++q)
        texts.operators[size_t(q)] = window.grid.operatorLabels[size_t(q)]->text();
    return texts;
}

void newWorksheet(MainWindow& window, int mode, const QString& max, const QString& min) {
    const QSignalBlocker blockTabs(window.controls.modeTabs);
    const QSignalBlocker blockMax(window.controls.rangeMax);
    const QSignalBlocker blockMin(window.controls.rangeMin);
    window.controls.modeTabs->setCurrentIndex(mode);
    window.controls.rangeMax->setText(max);
    window.controls.rangeMin->setText(min);
    GenerateWorksheet(window);
}

// Answers the modal windows that open while it lives: every few milliseconds it hands the active
// modal window to answer, which returns true once it has dealt with it.
class ModalAnswers {
public:
    explicit ModalAnswers(std::function<bool(QWidget*)> answer) : m_answer(std::move(answer)) {
        m_timer.callOnTimeout(&m_timer, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && m_answer(modal))
                ++answered;
        });
        m_timer.start(5);
    }
    int answered = 0;

private:
    std::function<bool(QWidget*)> m_answer;
    QTimer m_timer;
};

// The dialog of 按钮_打印练习卷, answered with the count and keys, or cancelled.
bool answerChoice(QWidget* modal, int count, bool keys, bool ok) {
    auto* spin = modal->findChild<QSpinBox*>(QStringLiteral("数值框_份数"));
    auto* check = modal->findChild<QCheckBox*>(QStringLiteral("选择框_附答案"));
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    if (!spin || !check || !buttons) return false;
    spin->setValue(count);
    check->setChecked(keys);
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    return true;
}

// Counts the progress dialogs shown while it lives.
class ProgressShows final : public QObject {
public:
    ProgressShows() { qApp->installEventFilter(this); }
    ~ProgressShows() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++shown;
        return false;
    }
};

} // namespace

class ClassSetTest final : public QObject {
    Q_OBJECT

private slots:
    void sheetOnScreenKeepsItsCode();
    void textLayerReadsAsWritten();
    void minusSignOnPaper_data();
    void minusSignOnPaper();
    void minusSignAsWideAsPlus();
    void verticalPagesReadBack_data();
    void verticalPagesReadBack();
    void verticalFromThePrintWindow();
    void noVerticalForThreeNumbers();
    void writtenUnitComesAsVertical_data();
    void writtenUnitComesAsVertical();
    void setDialogStartsAtOneSheetWithKeys();
    void classSetFromThePrintWindow_data();
    void classSetFromThePrintWindow();
    void cancelledChoicePrintsNothing();
    void cancelledSetPrintsNothing_data();
    void cancelledSetPrintsNothing();
    void progressFromSevenPages_data();
    void progressFromSevenPages();
    void failedSetIsReported();
    void specialFileIsNeverReplaced();
    void fullDiskKeepsTheFileAsItWas_data();
    void fullDiskKeepsTheFileAsItWas();
    void nothingOutsideTheContentArea_data();
    void nothingOutsideTheContentArea();
    void signMidwayBetweenItsOperands_data();
    void signMidwayBetweenItsOperands();
};

// "出题" keeps the sheet it made, whose code brings back exactly the questions on screen; a bad
// range leaves both as they were.
// A sheet and its key read back, pasted or searched, as the characters drawn: "日期", "最大",
// the key's date, never a Kangxi radical drawn with the same glyph, nor a tab for a space.
void ClassSetTest::textLayerReadsAsWritten() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const auto sheet =
        classicSheet(OperationMode::Addition, QStringLiteral("100"), QStringLiteral("0"), 1);
    QVERIFY(sheet);
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true));
    const QString worksheet = pdfPageText(pdf, 1).value_or(QString());
    for (const QString& word : {QStringLiteral("日期："), QStringLiteral("最大数值："),
                                QStringLiteral("最小数值："), QStringLiteral("/ 50")})
        QVERIFY2(worksheet.contains(word), qPrintable(word));
    const QString key = pdfPageText(pdf, 2).value_or(QString());
    QVERIFY2(key.contains(keyDate()), qPrintable(keyDate()));
    for (const QChar c : worksheet + key)
        QVERIFY2(c != u'\t' && (c < u'\x2E80' || c > u'\x2FDF'),
                 qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16)));
}

void ClassSetTest::minusSignOnPaper_data() {
    QTest::addColumn<SheetLayout>("layout");
    QTest::newRow("as on screen") << SheetLayout::AsPresented;
    QTest::newRow("竖式") << SheetLayout::Vertical;
    QTest::newRow("列竖式") << SheetLayout::Written;
}

// Paper prints the minus sign "−", and the PDF's text reads it so, on sheets and keys alike; the
// code keeps its "-".
void ClassSetTest::minusSignOnPaper() {
    QFETCH(SheetLayout, layout);
    auto sheet =
        classicSheet(OperationMode::Subtraction, QStringLiteral("100"), QStringLiteral("0"), 3);
    QVERIFY(sheet);
    sheet->layout = layout;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true));
    const QString code = sheetCode(*sheet);
    QVERIFY(code.contains(u'-'));
    for (const int page : {1, 2}) {
        const QString text = pdfPageText(pdf, page).value_or(QString());
        QVERIFY2(text.contains(code), qPrintable(code));
        QVERIFY2(text.count(QChar(0x2212)) >= 8, qPrintable(text.left(200)));
        QCOMPARE(QString(text).remove(code).count(u'-'), 0);
    }
}

// The minus sign on paper is as wide as "+" in both faces the pages are drawn in, and in the one
// they use here.
void ClassSetTest::minusSignAsWideAsPlus() {
    for (const QString& family :
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")}) {
        QVERIFY2(QFontDatabase::families().contains(family), qPrintable(family));
        QFont font(family);
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        QVERIFY2(metrics.inFont(QChar(0x2212)), qPrintable(family));
        QCOMPARE(metrics.horizontalAdvance(QChar(0x2212)), metrics.horizontalAdvance(u'+'));
    }
    const std::optional<QRawFont> page = pageFont();
    QVERIFY(page);
    const auto advance = [&](QChar c) {
        return page->advancesForGlyphIndexes(page->glyphIndexesForString(QString(c))).value(0).x();
    };
    QVERIFY(page->supportsCharacter(QChar(0x2212)));
    QCOMPARE(advance(QChar(0x2212)), advance(u'+'));
}

void ClassSetTest::verticalPagesReadBack_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<QString>("preset"); // in place of the mode and range
    QTest::newRow("addition, four digits") << 0 << qint64(9999) << qint64(0) << QString();
    QTest::newRow("subtraction") << 1 << qint64(1000) << qint64(0) << QString();
    QTest::newRow("multiplication by one digit") << 3 << qint64(99) << qint64(9) << QString();
    QTest::newRow("multiplication, partial products") << 3 << qint64(99) << qint64(98) << QString();
    QTest::newRow("long division") << 4 << qint64(999) << qint64(9) << QString();
    for (const char* preset : {"一位小数加、减", "小数的加法和减法", "小数乘法"})
        QTest::newRow(preset) << 0 << qint64(0) << qint64(0) << QString::fromUtf8(preset);
}

// A 竖式 sheet and its key read back with pdftotext -bbox: in each question's cell the numbers
// top down, each number one word (a decimal's point in it, taking no column), its last digit in
// the column its place value gives (the units column shared by the numbers, a partial product's
// one further left); on the worksheet the two numbers alone, on the key every row worked.
void ClassSetTest::verticalPagesReadBack() {
    QFETCH(int, mode);
    QFETCH(qint64, max);
    QFETCH(qint64, min);
    QFETCH(QString, preset);
    const SheetMaking made =
        makeSheet(preset.isEmpty()
                      ? Recipe{OperationMode(mode), max, min, startingOptions(OperationMode(mode))}
                      : presets()[*presetNamed(preset)].recipe,
                  2024);
    QVERIFY2(made.sheet, qPrintable(made.problem));
    Sheet sheet = *made.sheet;
    sheet.layout = SheetLayout::Vertical;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vertical.pdf"));
    QVERIFY(writeSetPdf(pdf, setPageLayout(), {sheet}, true));
    QCOMPARE(pdfPageCount(pdf), std::optional(2));

    static const QRegularExpression label(QStringLiteral("^(\\d+)：$"));
    static const QRegularExpression digits(QStringLiteral("^\\d+(\\.\\d+)?$"));
    int shown = 0;
    for (const bool key : {false, true}) {
        const auto words = pdfWords(pdf, key ? 2 : 1);
        QVERIFY(words);
        QMap<int, PdfWord> numbered;
        for (const PdfWord& word : *words)
            if (const auto match = label.match(word.text); match.hasMatch())
                numbered.insert(match.captured(1).toInt(), word);
        const QList<PdfWord> labels = numbered.values();
        QCOMPARE(numbered.firstKey(), 1);
        QCOMPARE(numbered.lastKey(), int(labels.size()));
        if (!key) shown = int(labels.size());
        QVERIFY(shown > 0);
        QCOMPARE(int(labels.size()), shown);
        const QString text = pageText(pdf, key ? 2 : 1);
        QVERIFY2(key || text.contains(QStringLiteral("/%1").arg(shown)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("竖式") +
                               (key ? QStringLiteral("答案") : QStringLiteral("练习"))),
                 qPrintable(text.left(20)));
        // A cell reaches from its number's left to the next number's, and from a row of 竖式
        // (less room for carries and a quotient) to the next row.
        const auto cellOf = [&](const PdfWord& word) {
            int cell = -1;
            for (int i = 0; i < labels.size(); ++i)
                if (labels[i].box.left() <= word.box.center().x() &&
                    labels[i].box.top() - 40 <= word.box.top() &&
                    (cell < 0 || labels[i].box.top() >= labels[cell].box.top() - 1))
                    cell = i;
            return cell;
        };
        QList<QList<PdfWord>> cells(labels.size());
        const double digitHeight = labels.first().box.height(); // carries are smaller
        for (const PdfWord& word : *words)
            if (digits.match(word.text).hasMatch() && word.box.height() > digitHeight)
                if (const int cell = cellOf(word); cell >= 0) cells[cell] << word;
        // A column's width: a number of n digits is n - 1 columns and a digit wide (a page of
        // decimals spaces its columns wider than a digit), its point taking none.
        const auto digitCount = [](const PdfWord& word) {
            return int(QString(word.text).remove(u'.').size());
        };
        const QList<PdfWord> numbers =
            std::accumulate(cells.begin(), cells.end(), QList<PdfWord>());
        const auto [fewest, most] = std::minmax_element(
            numbers.begin(), numbers.end(),
            [&](const PdfWord& a, const PdfWord& b) { return digitCount(a) < digitCount(b); });
        QVERIFY(digitCount(*most) > digitCount(*fewest));
        const double column =
            (most->box.width() - fewest->box.width()) / (digitCount(*most) - digitCount(*fewest));

        for (int i = 0; i < shown; ++i) {
            QList<PdfWord> cell = cells[i];
            std::sort(cell.begin(), cell.end(), [](const PdfWord& a, const PdfWord& b) {
                return qRound(a.box.top()) != qRound(b.box.top()) ? a.box.top() < b.box.top()
                                                                  : a.box.left() < b.box.left();
            });
            const VerticalLayout v = verticalLayout(sheet.questions[size_t(i)]);
            QList<VerticalNumber> expected;
            for (int r = 0; r < v.rows.size(); ++r) {
                if (r == 1 && v.longDivision) expected << VerticalNumber{v.divisor, -1, false};
                if (key || !v.rows[r].worked) expected << v.rows[r];
            }
            QStringList read, wanted;
            for (const PdfWord& word : cell)
                read << word.text;
            for (const VerticalNumber& number : expected)
                wanted << number.digits;
            QCOMPARE(read, wanted);
            // Each number's right edge, counted in columns from the top number's.
            const int t = !v.longDivision ? 0 : key ? 2 : 1; // the dividend after the divisor
            const PdfWord& top = cell[t];
            for (int w = 0; w < cell.size(); ++w) {
                if (expected[w].right < 0) continue; // the divisor, left of the bracket
                const double right =
                    top.box.right() - (expected[w].right - expected[t].right) * column;
                QVERIFY2(
                    qAbs(cell[w].box.right() - right) < 0.5,
                    qPrintable(QStringLiteral("question %1, %2").arg(i + 1).arg(cell[w].text)));
            }
        }
    }
}

// 打印竖式 prints the sheet on screen as 竖式 with its key, under a code that brings it back; the
// class set's 版式 sets a whole set out so.
void ClassSetTest::verticalFromThePrintWindow() {
    TestApp app(29);
    newWorksheet(*app.window, 0, QStringLiteral("999"), QStringLiteral("0"));
    QVERIFY(app.state.sheet);
    PrintWindow preview(*app.window, QByteArray());
    QVERIFY(preview.verticalButton->isEnabled());
    QVERIFY(preview.verticalButton->toolTip().isEmpty());
    preview.verticalButton->click();
    QCOMPARE(app.dialogs->opened, 1);
    const QString pdf = app.dialogs->pdfPath;
    QCOMPARE(pdfPageCount(pdf), std::optional(2));
    const QRegularExpression codeLine(
        QStringLiteral("卷号：(Y1\\.999\\.0\\.[0-9A-Z]{7}-[0-9A-Z]{2})"));
    const QString page = pageText(pdf, 1);
    QVERIFY2(page.startsWith(QStringLiteral("加法运算竖式练习")), qPrintable(page.left(20)));
    const CodeReading reading = readSheetCode(codeLine.match(page).captured(1));
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    Sheet expected = *app.state.sheet;
    expected.layout = SheetLayout::Vertical;
    QVERIFY(*reading.sheet == expected);
    QVERIFY(pageText(pdf, 2).startsWith(QStringLiteral("加法运算竖式答案")));

    ModalAnswers answers([](QWidget* modal) {
        auto* layout = modal->findChild<QComboBox*>(QStringLiteral("组合框_版式"));
        if (!layout) return false;
        layout->setCurrentIndex(layout->findText(QStringLiteral("列竖式")));
        return answerChoice(modal, 2, true, true);
    });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(pdfPageCount(pdf), std::optional(4));
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(
            pageText(pdf, i).startsWith(QStringLiteral("加法运算列竖式") +
                                        (i <= 2 ? QStringLiteral("练习") : QStringLiteral("答案"))),
            qPrintable(pageText(pdf, i).left(20)));
    QVERIFY(app.messages->warnings.isEmpty());
}

// A sheet of three numbers has no 竖式: 打印竖式 and the dialog's 竖式 choices are disabled, and
// say why.
void ClassSetTest::noVerticalForThreeNumbers() {
    TestApp app;
    newWorksheet(*app.window, 6, QStringLiteral("100"), QStringLiteral("0"));
    QVERIFY(app.state.sheet);
    const QString why = layoutProblem(*app.state.sheet, SheetLayout::Vertical);
    QVERIFY(why.startsWith(QStringLiteral("三个数的混合运算没有竖式")));
    PrintWindow preview(*app.window, QByteArray());
    QVERIFY(!preview.verticalButton->isEnabled());
    QCOMPARE(preview.verticalButton->toolTip(), why);

    bool seen = false;
    ModalAnswers answers([&](QWidget* modal) {
        auto* layout = modal->findChild<QComboBox*>(QStringLiteral("组合框_版式"));
        if (!layout) return false;
        const auto* items = qobject_cast<QStandardItemModel*>(layout->model());
        seen = items && items->item(0)->isEnabled() && layout->toolTip() == why;
        for (int i = 1; items && i < layout->count(); ++i)
            seen = seen && !items->item(i)->isEnabled() && items->item(i)->toolTip() == why;
        return answerChoice(modal, 1, true, false);
    });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QVERIFY(seen);
    QCOMPARE(app.dialogs->opened, 0);
}

void ClassSetTest::writtenUnitComesAsVertical_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<SheetLayout>("layout");
    QTest::newRow("笔算") << "两位数加两位数（进位）" << SheetLayout::Vertical;
    QTest::newRow("口算") << "两位数加、减两位数（口算）" << SheetLayout::AsPresented;
}

// A 笔算 unit chosen in the window comes as 竖式 wherever the print window offers a layout: Enter
// presses 打印竖式, and the class set's 版式 starts at 竖式. Any other unit starts as on screen.
void ClassSetTest::writtenUnitComesAsVertical() {
    QFETCH(QString, unit);
    QFETCH(SheetLayout, layout);
    TestApp app;
    ChoosePreset(*app.window, *presetNamed(unit));
    app.window->controls.generateButton->click();
    QVERIFY(app.state.sheet);
    QCOMPARE(app.state.sheet->preset, *presetNamed(unit));
    PrintWindow preview(*app.window, QByteArray());
    QVERIFY(preview.verticalButton->isEnabled());
    QCOMPARE(preview.verticalButton->isDefault(), layout == SheetLayout::Vertical);

    std::optional<SheetLayout> offered;
    ModalAnswers answers([&](QWidget* modal) {
        auto* box = modal->findChild<QComboBox*>(QStringLiteral("组合框_版式"));
        if (!box) return false;
        offered = SheetLayout(box->currentData().toInt());
        return answerChoice(modal, 1, false, true);
    });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(offered, std::optional(layout));
    const QString title = pageText(app.dialogs->pdfPath, 1);
    QVERIFY2(title.startsWith(unit + (layout == SheetLayout::Vertical ? QStringLiteral("竖式练习")
                                                                      : QStringLiteral("练习"))),
             qPrintable(title.left(30)));
}

void ClassSetTest::sheetOnScreenKeepsItsCode() {
    TestApp app(5);
    MainWindow& window = *app.window;
    QVERIFY(!app.state.sheet);
    newWorksheet(window, 4, QStringLiteral("100"), QStringLiteral("9.5"));
    QVERIFY(app.state.sheet);
    const Sheet first = *app.state.sheet;
    QCOMPARE(first.recipe.mode, OperationMode::Division);
    QCOMPARE(first.recipe.max, 100);
    QCOMPARE(first.recipe.min, 9);
    const CodeReading reading = readSheetCode(sheetCode(first));
    QVERIFY(reading.sheet);
    QCOMPARE(questionLines(labelTexts((*reading.sheet).questions), false),
             questionLines(onScreen(window), false));

    newWorksheet(window, 4, QStringLiteral("5"), QStringLiteral("5"));
    QCOMPARE(*app.state.sheet, first);
    newWorksheet(window, 4, QStringLiteral("100"), QStringLiteral("9"));
    QVERIFY(app.state.sheet->seed != first.seed);
    QCOMPARE(questionLines(labelTexts((*app.state.sheet).questions), false),
             questionLines(onScreen(window), false));
}

void ClassSetTest::setDialogStartsAtOneSheetWithKeys() {
    TestApp app;
    newWorksheet(*app.window, 0, QStringLiteral("20"), QStringLiteral("0"));
    PrintWindow preview(*app.window, QByteArray());
    QVERIFY(preview.setButton->isEnabled());
    bool seen = false;
    ModalAnswers answers([&](QWidget* modal) {
        auto* spin = modal->findChild<QSpinBox*>(QStringLiteral("数值框_份数"));
        auto* check = modal->findChild<QCheckBox*>(QStringLiteral("选择框_附答案"));
        if (!spin || !check) return false;
        seen = modal->windowTitle() == QStringLiteral("打印练习卷") && spin->value() == 1 &&
               spin->minimum() == 1 && spin->maximum() == 200 && check->isChecked() &&
               check->text() == QStringLiteral("附答案页") && modal->isModal();
        return answerChoice(modal, 1, true, false);
    });
    preview.setButton->click();
    QVERIFY(seen);
    QCOMPARE(app.dialogs->opened, 0);

    // Without a worksheet there is no sheet to start a set from.
    TestApp fresh;
    QVERIFY(!PrintWindow(*fresh.window, QByteArray()).setButton->isEnabled());
}

void ClassSetTest::classSetFromThePrintWindow_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("keys");
    QTest::newRow("3 division sheets with keys") << 4 << 3 << true;
    QTest::newRow("4 mixed +- sheets, no keys") << 2 << 4 << false;
    QTest::newRow("8 mixed x/ sheets with keys") << 5 << 8 << true;
}

// One job: the sheets first, the one on screen leading, then their keys in the same order, each
// page carrying its sheet's code, and every code bringing back the questions its page shows.
void ClassSetTest::classSetFromThePrintWindow() {
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(bool, keys);
    TestApp app(17);
    MainWindow& window = *app.window;
    newWorksheet(window, mode, QStringLiteral("100"), QStringLiteral("9"));
    const QString firstCode = sheetCode(*app.state.sheet);
    const LabelTexts shown = onScreen(window);

    PrintWindow preview(window, QByteArray());
    ModalAnswers answers([&](QWidget* modal) { return answerChoice(modal, count, keys, true); });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(app.dialogs->opened, 1);

    const QString pdf = app.dialogs->pdfPath;
    QCOMPARE(pdfPageCount(pdf), std::optional(keys ? 2 * count : count));
    QVERIFY(runPdfTool(QStringLiteral("pdfinfo"), {pdf})
                .value_or(QString())
                .contains(QStringLiteral("(A4)")));
    const QRegularExpression codeLine(
        QStringLiteral("卷号：([1-6A-F]\\.-?[0-9A-Z]+\\.-?[0-9A-Z]+\\.[0-9A-Z]{7}-[0-9A-Z]{2})"));
    QSet<QString> codes, sheets;
    for (int i = 1; i <= count; ++i) {
        const QString page = pageText(pdf, i);
        QVERIFY2(page.startsWith(window.controls.modeTabs->tabText(mode) + QStringLiteral("练习")),
                 qPrintable(page.left(40)));
        QVERIFY(page.contains(QStringLiteral("姓名：")) && page.contains(QStringLiteral("/50")));
        // The range as the tab's labels name it.
        QCOMPARE(page.contains(QStringLiteral("最大被除数：100")) &&
                     page.contains(QStringLiteral("最大除数：9")),
                 mode == 4);
        const QString code = codeLine.match(page).captured(1);
        if (i == 1) QCOMPARE(code, firstCode);
        const CodeReading reading = readSheetCode(code);
        QVERIFY2(reading.sheet, qPrintable(code));
        const LabelTexts texts = labelTexts((*reading.sheet).questions);
        if (i == 1) QCOMPARE(questionLines(texts, false), questionLines(shown, false));
        QCOMPARE(firstMissing(page, questionLines(texts, false)), QString());
        codes << code;
        sheets << questionLines(texts, false).join(QString());

        if (!keys) continue;
        const QString key = pageText(pdf, count + i);
        QVERIFY(key.startsWith(window.controls.modeTabs->tabText(mode) + QStringLiteral("答案")));
        QVERIFY2(key.contains(QStringLiteral("第%1份卷号：%2").arg(i).arg(code)),
                 qPrintable(key.left(120)));
        QCOMPARE(firstMissing(key, questionLines(texts, true)), QString());
    }
    QCOMPARE(int(codes.size()), count);
    QCOMPARE(int(sheets.size()), count);
    QVERIFY(app.messages->texts.isEmpty());
    QVERIFY(app.messages->warnings.isEmpty());
}

void ClassSetTest::cancelledChoicePrintsNothing() {
    TestApp app;
    newWorksheet(*app.window, 0, QStringLiteral("20"), QStringLiteral("0"));
    PrintWindow preview(*app.window, QByteArray());
    ModalAnswers answers([](QWidget* modal) { return answerChoice(modal, 5, true, false); });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(app.dialogs->opened, 0);
    QVERIFY(!QFile::exists(app.dialogs->pdfPath));
}

void ClassSetTest::cancelledSetPrintsNothing_data() {
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("no file before") << false;
    QTest::newRow("an earlier file") << true;
}

// A set of more than a few pages shows its progress; a cancel there leaves no half-printed set:
// no file, or the earlier one untouched, and nothing else in the folder.
void ClassSetTest::cancelledSetPrintsNothing() {
    QFETCH(bool, earlierFile);
    TestApp app;
    newWorksheet(*app.window, 4, QStringLiteral("100"), QStringLiteral("9"));
    const QString pdf = app.dialogs->pdfPath;
    const QByteArray earlier("an earlier set");
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QStringList before = QDir(app.programDir.path()).entryList(QDir::Files);

    PrintWindow preview(*app.window, QByteArray());
    int progressShown = 0;
    int progressPages = 0;
    ModalAnswers answers([&](QWidget* modal) {
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
            ++progressShown;
            progressPages = progress->maximum();
            progress->cancel();
            return true;
        }
        return answerChoice(modal, 10, true, true);
    });
    preview.setButton->click();
    QCOMPARE(answers.answered, 2);
    QCOMPARE(progressShown, 1);
    QCOMPARE(progressPages, 2 * 10);
    QCOMPARE(app.dialogs->opened, 1);
    QVERIFY(app.messages->warnings.isEmpty()); // a cancel is no failure
    QCOMPARE(QDir(app.programDir.path()).entryList(QDir::Files), before);
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    }
}

void ClassSetTest::progressFromSevenPages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<bool>("progress");
    QTest::newRow("6 sheets") << 6 << false << false;
    QTest::newRow("3 sheets and keys, 6 pages") << 3 << true << false;
    QTest::newRow("7 sheets") << 7 << false << true;
    QTest::newRow("4 sheets and keys, 8 pages") << 4 << true << true;
}

// A set of up to six pages prints at once; from seven pages on it shows its progress, and runs
// to the end when nobody cancels.
void ClassSetTest::progressFromSevenPages() {
    QFETCH(int, count);
    QFETCH(bool, keys);
    QFETCH(bool, progress);
    TestApp app;
    newWorksheet(*app.window, 3, QStringLiteral("30"), QStringLiteral("2"));
    PrintWindow preview(*app.window, QByteArray());
    ModalAnswers answers([&](QWidget* modal) { return answerChoice(modal, count, keys, true); });
    ProgressShows shows;
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(shows.shown, progress ? 1 : 0);
    QCOMPARE(pdfPageCount(app.dialogs->pdfPath), std::optional(keys ? 2 * count : count));
    QVERIFY(app.messages->warnings.isEmpty());
}

// A set that cannot be written says so over the print window, as every print job does.
void ClassSetTest::failedSetIsReported() {
    TestApp app;
    newWorksheet(*app.window, 0, QStringLiteral("20"), QStringLiteral("0"));
    app.dialogs->pdfPath = app.programDir.filePath(QStringLiteral("no/such/dir/set.pdf"));
    PrintWindow preview(*app.window, QByteArray());
    ModalAnswers answers([](QWidget* modal) { return answerChoice(modal, 2, true, true); });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QVERIFY(!QFile::exists(app.dialogs->pdfPath));
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings.first().parent, &preview);
    QCOMPARE(app.messages->warnings.first().text,
             QStringLiteral("打印失败：无法写入 ") + app.dialogs->pdfPath);
}

// A FIFO where the set would go stays as it was, and the set is reported as not written.
void ClassSetTest::specialFileIsNeverReplaced() {
    TestApp app;
    newWorksheet(*app.window, 0, QStringLiteral("20"), QStringLiteral("0"));
    const QByteArray fifo = QFile::encodeName(app.dialogs->pdfPath);
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    struct stat before {};
    QVERIFY(::stat(fifo.constData(), &before) == 0);
    PrintWindow preview(*app.window, QByteArray());
    ModalAnswers answers([](QWidget* modal) { return answerChoice(modal, 2, true, true); });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    struct stat after {};
    QVERIFY(::stat(fifo.constData(), &after) == 0);
    QVERIFY(S_ISFIFO(after.st_mode));
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings.first().parent, &preview);
}

void ClassSetTest::fullDiskKeepsTheFileAsItWas_data() {
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("new file") << false;
    QTest::newRow("over a file") << true;
}

// A set printed into a file on a full disk leaves no file, or the earlier one as it was, and
// says so over the print window.
void ClassSetTest::fullDiskKeepsTheFileAsItWas() {
    QFETCH(bool, earlierFile);
    const QByteArray earlier("%PDF an earlier set");
    const FullDisk disk(earlierFile ? QStringLiteral("set.pdf") : QString(), earlier);
    if (!disk.isMounted()) QSKIP(qPrintable(disk.skipReason()));
    const QStringList before = disk.entries();

    TestApp app;
    newWorksheet(*app.window, 4, QStringLiteral("100"), QStringLiteral("9"));
    app.dialogs->pdfPath = disk.filePath(QStringLiteral("set.pdf"));
    PrintWindow preview(*app.window, QByteArray());
    ModalAnswers answers([](QWidget* modal) { return answerChoice(modal, 3, true, true); });
    preview.setButton->click();
    QCOMPARE(answers.answered, 1);
    QCOMPARE(disk.entries(), before);
    if (earlierFile) {
        QFile file(app.dialogs->pdfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    }
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings.first().parent, &preview);
    QCOMPARE(app.messages->warnings.first().text,
             QStringLiteral("打印失败：无法写入 ") + app.dialogs->pdfPath);
}

void ClassSetTest::nothingOutsideTheContentArea_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::newRow("division 100/9") << 4 << "100"
                                    << "9";
    QTest::newRow("addition, full 32 bits") << 0 << "2147483647"
                                            << "-2147483648";
    QTest::newRow("mixed x/, top/top-1") << 5 << "2147483647"
                                         << "2147483646";
}

// However long the numbers, every question and answer is on the page, in its place, and all ink
// stays 6 mm inside the printable area.
void ClassSetTest::nothingOutsideTheContentArea() {
    QFETCH(int, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    const auto sheet = classicSheet(OperationMode(mode), max, min, 11);
    QVERIFY(sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    QString error;
    QVERIFY2(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true, &error),
             qPrintable(error));
    const LabelTexts texts = labelTexts((*sheet).questions);
    QCOMPARE(firstMissing(pageText(pdf, 1), questionLines(texts, false)), QString());
    QCOMPARE(firstMissing(pageText(pdf, 2), questionLines(texts, true)), QString());

    // At 254 dots per inch a dot is a tenth of a millimetre.
    const QRectF printable = setPageLayout().paintRect(QPageLayout::Millimeter);
    const QRect content = QRectF(printable.topLeft() * 10, printable.size() * 10)
                              .adjusted(60, 60, -60, -60)
                              .toAlignedRect();
    for (int page = 1; page <= 2; ++page) {
        const QImage image = renderPage(pdf, page);
        QVERIFY(!image.isNull());
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (row[x] < 200) ink |= QRect(x, y, 1, 1);
        }
        QVERIFY2(content.adjusted(-2, -2, 2, 2).contains(ink),
                 qPrintable(QStringLiteral("page %1: ink %2,%3 %4x%5 beyond %6,%7 %8x%9")
                                .arg(page)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(content.x())
                                .arg(content.y())
                                .arg(content.width())
                                .arg(content.height())));
    }
}

void ClassSetTest::signMidwayBetweenItsOperands_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::newRow("addition") << 0 << "100"
                              << "10";
    QTest::newRow("mixed +-") << 2 << "1000"
                              << "10";
    QTest::newRow("multiplication") << 3 << "99"
                                    << "12";
    QTest::newRow("mixed x/") << 5 << "100"
                              << "9";
}

// On the page, each sign stands halfway between the end of its left operand and the start of
// its right one, narrow "+" and "−" as well as wide "×" and "÷".
void ClassSetTest::signMidwayBetweenItsOperands() {
    QFETCH(int, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    const auto sheet = classicSheet(OperationMode(mode), max, min, 23);
    QVERIFY(sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, false));
    const auto words = pdfWords(pdf, 1);
    QVERIFY(words);

    // "7：", left, sign, right, "=": a digit next to a wide sign may join it into one word, so
    // only the questions whose parts stand apart are measured, and most must.
    const QRegularExpression number(QStringLiteral("^\\d+：$"));
    const QRegularExpression operand(QStringLiteral("^\\d+$"));
    const QStringList signs = {"+", "−", "×", "÷"};
    int measured = 0;
    for (qsizetype i = 0; i + 4 < words->size(); ++i) {
        const auto& w = *words;
        if (!number.match(w[i].text).hasMatch() || !operand.match(w[i + 1].text).hasMatch() ||
            !signs.contains(w[i + 2].text) || !operand.match(w[i + 3].text).hasMatch() ||
            w[i + 4].text != QStringLiteral("="))
            continue;
        const double between = (w[i + 1].box.right() + w[i + 3].box.left()) / 2;
        const double sign = w[i + 2].box.center().x();
        QVERIFY2(std::abs(sign - between) <= 1.0,
                 qPrintable(QStringLiteral("%1%2%3%4: sign at %5 pt, midway %6 pt")
                                .arg(w[i].text, w[i + 1].text, w[i + 2].text, w[i + 3].text)
                                .arg(sign)
                                .arg(between)));
        ++measured;
    }
    QVERIFY2(measured >= 25, qPrintable(QString::number(measured)));
}

QTEST_MAIN(ClassSetTest)
#include "tst_class_set.moc"
