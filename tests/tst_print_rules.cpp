// Where the picture lands on the printed page: lengths converted between units, and the
// printed rectangle of the picture box; the user's data directory. Where the header, the
// writing line and the grid of a worksheet or key page go, and how the grid fits its columns;
// what a key's code line and a failed job say.

#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "print/core/expression_page.h"
#include "print/core/grid_page.h"
#include "print/core/page_layout.h"
#include "print/core/page_options.h"
#include "print/core/print_failure.h"
#include "print/core/print_geometry.h"
#include "print/core/sheet_page.h"
#include "print/core/sheet_text.h"
#include "print/core/snapshot_file.h"
#include "print/core/text_layer.h"
#include "print/core/vertical_layout.h"
#include "sheets.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(Recipe)
Q_DECLARE_METATYPE(Presentation)
Q_DECLARE_METATYPE(Question)

namespace {

// A 竖式 as characters, one line a row, a column a character: a line of carries ("1") and borrow
// dots (".") over the numbers, the sign in the first column, a rule as "-" under its row, and long
// division's divisor before a ")" on the dividend's row. With a decimal point among the rows,
// a column takes two characters, the point standing in the second of the column before it.
// Right ends trimmed.
QStringList picture(const VerticalLayout& layout) {
    const int width = layout.columns() + 1;
    const int indent = layout.longDivision ? int(layout.divisor.size()) + 1 : 0;
    const bool points =
        std::any_of(layout.rows.begin(), layout.rows.end(),
                    [](const VerticalNumber& row) { return row.digits.contains(u'.'); });
    const int step = points ? 2 : 1;
    const int length = indent + step * width;
    const auto at = [&](int column) { return indent + step * (width - 1 - column); };
    const auto put = [&](QString& line, int column, QChar c) { line[at(column)] = c; };
    QStringList lines;
    if (!layout.carries.isEmpty() || !layout.borrows.isEmpty()) {
        QString marks(length, u' ');
        for (const int column : layout.carries)
            put(marks, column, u'1');
        for (const int column : layout.borrows)
            put(marks, column, u'.');
        lines << marks;
    }
    for (int r = 0; r < layout.rows.size(); ++r) {
        const VerticalNumber& row = layout.rows[r];
        QString line(length, u' ');
        int column = row.left();
        for (const QChar c : row.digits) {
            if (c == u'.')
                line[at(column + 1) + 1] = c;
            else
                put(line, column--, c);
        }
        if (r == 1 && !layout.sign.isEmpty()) line[indent] = layout.sign[0];
        if (r == 1 && layout.longDivision) line.replace(0, indent, layout.divisor + u')');
        if (r == 0) line += layout.remainder;
        lines << line;
        for (const VerticalRule& rule : layout.rules) {
            if (rule.below != r) continue;
            QString under(length, u' ');
            for (int c = at(rule.left); c <= at(rule.right); ++c)
                under[c] = u'-';
            lines << under;
        }
    }
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    return lines;
}

// A two-number question of decimals, as written.
Question decimals(QStringView a, Operator op, QStringView b) {
    return exactTwoNumbers(readTypedNumber(a.toString())->value, op,
                           readTypedNumber(b.toString())->value, NumberKind::Decimal);
}

// The content area of an A4 page with the margins of Qt's PDF output (10 pt) in millimetres.
const QSizeF A4Content(210 - 2 * 10 * 25.4 / 72 - 2 * PageLayout::Inset,
                       297 - 2 * 10 * 25.4 / 72 - 2 * PageLayout::Inset);

} // namespace

class TestPrintRules : public QObject {
    Q_OBJECT

private slots:
    void convertLength_data();
    void convertLength();
    void printedImageRect();
    void userDataDirectory_data();
    void userDataDirectory();
    void gridFitsItsColumn_data();
    void gridFitsItsColumn();

    void gridStaysInItsRows_data();
    void gridStaysInItsRows();
    void writingLine();
    void headerFieldsRead_data();
    void headerFieldsRead();
    void writingFieldsShareTheirLines();
    void rangeLineKeepsTwoEmsFromTheCode_data();
    void rangeLineKeepsTwoEmsFromTheCode();
    void formGridFitsItsColumn_data();
    void formGridFitsItsColumn();
    void stackedFractionsKeepToTheirRows();
    void formPages_data();
    void formPages();
    void presentationFollowsTheRecipe_data();
    void presentationFollowsTheRecipe();
    void keyCodeLine_data();
    void keyCodeLine();
    void printFailureText_data();
    void printFailureText();
    void textLayerMended_data();
    void textLayerMended();
    void verticalLayoutWritten_data();
    void verticalLayoutWritten();
    void verticalFormOnlyForTwoNumbers_data();
    void verticalFormOnlyForTwoNumbers();
    void plainText_data();
    void plainText();
};

void TestPrintRules::convertLength_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    QTest::addColumn<qint64>("truncated");

    QTest::newRow("picture width") << 564.0 << 2 << 0 << 1492.25 << qint64(1492);
    QTest::newRow("picture height") << 638.0 << 2 << 0 << 638 * 254 / 96.0 << qint64(1688);
    QTest::newRow("an inch of pixels") << 96.0 << 2 << 0 << 254.0 << qint64(254);
    QTest::newRow("one pixel is cut, not rounded") << 1.0 << 2 << 0 << 254 / 96.0 << qint64(2);
    QTest::newRow("negative cut toward zero") << -1.0 << 2 << 0 << -254 / 96.0 << qint64(-2);
    QTest::newRow("zero") << 0.0 << 2 << 0 << 0.0 << qint64(0);
    QTest::newRow("back to pixels") << 254.0 << 0 << 2 << 96.0 << qint64(96);
    QTest::newRow("an inch of twips") << 1440.0 << 20 << 0 << 254.0 << qint64(254);
    QTest::newRow("same unit") << 12.5 << 2 << 2 << 12.5 << qint64(12);
    QTest::newRow("unknown code is the drawing unit") << 100.0 << 7 << 0 << 100.0 << qint64(100);
}

void TestPrintRules::convertLength() {
    QFETCH(double, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    QFETCH(qint64, truncated);

    const double converted = ConvertLength(value, from, to);
    QVERIFY2(std::abs(converted - expected) < 1e-9,
             qPrintable(QString::number(converted, 'g', 17)));
    QCOMPARE(Trunc(converted), truncated);
    if (from == Twip) QCOMPARE(ConvertLength(value, from), converted);
}

void TestPrintRules::printedImageRect() {
    // 564 × 638 pixels at 96 dpi are 149.225 × 168.804 mm; the fractions are cut.
    QCOMPARE(PrintedImageRect(QSize(564, 638)), QRect(50, 50, 1492, 1688));
    QCOMPARE(PrintedImageRect(QSize(1, 191)), QRect(50, 50, 2, 505));
}

// An installed program's snapshot goes only to an absolute data directory.
void TestPrintRules::userDataDirectory_data() {
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    QTest::newRow("XDG_DATA_HOME") << "/data"
                                   << "/home/pupil"
                                   << "/data/vevuzov";
    QTest::newRow("XDG_DATA_HOME unset") << ""
                                         << "/home/pupil"
                                         << "/home/pupil/.local/share/vevuzov";
    QTest::newRow("XDG_DATA_HOME relative is ignored") << "data"
                                                       << "/home/pupil"
                                                       << "/home/pupil/.local/share/vevuzov";
    QTest::newRow("XDG_DATA_HOME dot is ignored") << "./"
                                                  << "/root"
                                                  << "/root/.local/share/vevuzov";
    QTest::newRow("HOME unset") << ""
                                << ""
                                << "";
    QTest::newRow("HOME relative") << ""
                                   << "pupil"
                                   << "";
    QTest::newRow("both relative") << "data"
                                   << "."
                                   << "";
    QTest::newRow("trailing slashes") << "/data/"
                                      << ""
                                      << "/data/vevuzov";
}

void TestPrintRules::userDataDirectory() {
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QCOMPARE(::userDataDirectory(xdgDataHome, home, QStringLiteral("vevuzov")), expected);
}

void TestPrintRules::gridFitsItsColumn_data() {
    QTest::addColumn<double>("left"); // the widest operands, in ems
    QTest::addColumn<double>("answer");
    QTest::addColumn<bool>("readingSize");
    // Digits are 0.555 em wide; "50：" to its colon's ink is 1.44 em; "÷" is 1 em, "=" 0.555.
    QTest::newRow("2 digits") << 2 * 0.555 << 0.0 << true;
    QTest::newRow("3 digits") << 3 * 0.555 << 0.0 << false;
    QTest::newRow("11 characters") << 11 * 0.555 << 0.0 << false;
    QTest::newRow("key, 2 digits") << 2 * 0.555 << 3 * 0.555 << true;
    QTest::newRow("key, 19-digit answers") << 11 * 0.555 << 20 * 0.555 << false;
}

// The question text and its box (or answer) stay inside the column; the reading size is kept
// unless they would not fit at it, and no box is narrower than 14 mm.
void TestPrintRules::gridFitsItsColumn() {
    QFETCH(double, left);
    QFETCH(double, answer);
    QFETCH(bool, readingSize);
    const QSizeF area(190.94, 277.94);
    const GridWidths widths{1.44, left, 1.0, left, 0.555, answer};
    const bool boxes = answer == 0;
    const GridLayout grid = layoutGrid(area, 30, widths, boxes);
    const double column = grid.columnPitch - 2;
    QCOMPARE(grid.size == PageLayout::QuestionSize, readingSize);
    QVERIFY(grid.size <= PageLayout::QuestionSize && grid.size > 0);
    QVERIFY(grid.numberEnd < grid.leftEnd - left * grid.size);
    QVERIFY(grid.leftEnd < grid.signCentre && grid.signCentre < grid.rightStart);
    QVERIFY(grid.rightStart + left * grid.size < grid.equalsLeft);
    QVERIFY(grid.equalsLeft + 0.555 * grid.size < grid.boxLeft);
    QVERIFY2(grid.boxLeft + grid.boxWidth <= column + 1e-9,
             qPrintable(
                 QStringLiteral("%1 + %2 > %3").arg(grid.boxLeft).arg(grid.boxWidth).arg(column)));
    if (boxes) QVERIFY(grid.boxWidth >= PageLayout::SmallestAnswerBox);
    QVERIFY(grid.boxHeight <= grid.rowPitch);
    QVERIFY(grid.baseline(49) < area.height());
}

void TestPrintRules::gridStaysInItsRows_data() {
    QTest::addColumn<bool>("worksheet");
    QTest::addColumn<double>("infoWidth");
    QTest::addColumn<double>("left"); // the widest operands and answer, in ems
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("answer");

    // Widths as Noto Sans CJK SC gives them: a digit 0.55 em, "50：" 1.9 em up to its colon's
    // ink, a sign 0.6 to 1 em.
    QTest::newRow("worksheet, two digits") << true << 24.0 << 1.1 << 1.1 << 0.0;
    QTest::newRow("worksheet, eleven digits") << true << 40.0 << 6.1 << 6.1 << 0.0;
    QTest::newRow("key, two digits") << false << 26.0 << 1.1 << 0.55 << 1.1;
    QTest::newRow("key, 32-bit products") << false << 44.0 << 6.1 << 6.1 << 11.6;
}

// Every answer box, and every question's text, lies inside its own row band and column, below
// the rule under the header.
void TestPrintRules::gridStaysInItsRows() {
    using namespace PageLayout;
    QFETCH(bool, worksheet);
    QFETCH(double, infoWidth);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, answer);

    const HeaderLayout header = layoutHeader(A4Content.width(), worksheet, infoWidth);
    QVERIFY(header.infoBaseline > (worksheet ? header.writingBaseline : header.titleBaseline));
    QVERIFY(header.ruleY > header.infoBaseline);
    QVERIFY(header.gridTop > header.ruleY);

    GridWidths widths;
    widths.number = 1.9;
    widths.left = left;
    widths.sign = 1.0;
    widths.right = right;
    widths.equals = 0.6;
    widths.answer = answer;
    const GridLayout grid = layoutGrid(A4Content, header.gridTop, widths, worksheet);
    QVERIFY(grid.size > 0 && grid.size <= QuestionSize);
    const double columnWidth = grid.columnPitch - 2; // less the gap between columns
    for (int i = 0; i < 50; ++i) {
        const int row = i / Columns;
        const double bandTop = grid.top + row * grid.rowPitch;
        const double bandBottom = bandTop + grid.rowPitch;
        const double cellLeft = (i % Columns) * grid.columnPitch;
        QCOMPARE(grid.cellLeft(i), cellLeft);
        const QString where = QStringLiteral("question %1").arg(i + 1);
        QVERIFY2(bandTop >= header.ruleY, qPrintable(where));
        QVERIFY2(bandBottom <= A4Content.height() + 1e-9, qPrintable(where));
        // The digits, from their baseline up, sit in the band too.
        const double baseline = grid.baseline(i);
        QVERIFY2(baseline - DigitHeight * grid.size > bandTop && baseline < bandBottom,
                 qPrintable(where));
        if (worksheet) {
            const QRectF box(cellLeft + grid.boxLeft, grid.rowMiddle(i) - grid.boxHeight / 2,
                             grid.boxWidth, grid.boxHeight);
            QVERIFY2(box.top() > bandTop && box.bottom() < bandBottom,
                     qPrintable(QStringLiteral("%1: box %2..%3 in band %4..%5")
                                    .arg(where)
                                    .arg(box.top())
                                    .arg(box.bottom())
                                    .arg(bandTop)
                                    .arg(bandBottom)));
            QVERIFY2(box.left() > cellLeft + grid.equalsLeft &&
                         box.right() <= cellLeft + columnWidth + 1e-9,
                     qPrintable(where));
        } else {
            QVERIFY2(cellLeft + grid.boxLeft + answer * grid.size <= cellLeft + columnWidth + 1e-9,
                     qPrintable(where));
        }
    }
}

// 姓名, 班级 and 日期 leave the same room after their rules; the score's rule ends before its
// "/ 50", which ends at the content area's edge.
void TestPrintRules::writingLine() {
    const double width = A4Content.width();
    const double label = 3.0; // "姓名：" in ems
    const double tail = 1.8;  // "/ 50" in ems
    QList<WritingField> fields;
    for (int i = 0; i < 4; ++i)
        fields << writingField(i, width, label, tail);
    QCOMPARE(fields[0].labelLeft, 0.0);
    QList<double> gaps;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(fields[i].ruleLeft > fields[i].labelLeft);
        QVERIFY(fields[i].ruleRight > fields[i].ruleLeft);
        gaps << fields[i + 1].labelLeft - fields[i].ruleRight;
    }
    QVERIFY(gaps[0] > 0);
    QVERIFY2(std::abs(gaps[1] - gaps[0]) < 1e-9 && std::abs(gaps[2] - gaps[0]) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3").arg(gaps[0]).arg(gaps[1]).arg(gaps[2])));

    const WritingField& score = fields[3];
    QVERIFY(score.ruleRight > score.ruleLeft);
    QVERIFY2(score.ruleRight < score.tailLeft,
             qPrintable(QStringLiteral("%1 %2").arg(score.ruleRight).arg(score.tailLeft)));
    QVERIFY(score.tailLeft + tail * PageLayout::WritingSize <= width);
}

void TestPrintRules::rangeLineKeepsTwoEmsFromTheCode_data() {
    QTest::addColumn<double>("infoWidth"); // the range text and the code together, in ems
    QTest::newRow("short, at the full size") << 25.0;
    QTest::newRow("just fits") << A4Content.width() / PageLayout::InfoSize - 2;
    QTest::newRow("just too long") << A4Content.width() / PageLayout::InfoSize - 1.9;
    QTest::newRow("32-bit range and a long code") << 60.0;
    QTest::newRow("very long") << 150.0;
}

// The range sits flush left and the code flush right on one line: at whatever size the line is
// set, two ems of it stay between them.
void TestPrintRules::rangeLineKeepsTwoEmsFromTheCode() {
    QFETCH(double, infoWidth);
    for (const bool worksheet : {true, false}) {
        const HeaderLayout header = layoutHeader(A4Content.width(), worksheet, infoWidth);
        QVERIFY(header.infoSize > 0 && header.infoSize <= PageLayout::InfoSize);
        const double gap = A4Content.width() - infoWidth * header.infoSize;
        QVERIFY2(gap >= 2 * header.infoSize - 1e-9,
                 qPrintable(QStringLiteral("gap %1 mm at %2 mm").arg(gap).arg(header.infoSize)));
        // No smaller than it must be, but for the hundredths it steps down by.
        QVERIFY(header.infoSize == PageLayout::InfoSize ||
                gap <= 2 * header.infoSize + 0.01 * (infoWidth + 2) + 1e-9);
    }
}

void TestPrintRules::formGridFitsItsColumn_data() {
    QTest::addColumn<double>("text"); // the widest question's texts, in ems
    QTest::addColumn<int>("boxes");
    QTest::addColumn<double>("answer");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("readable"); // at least SmallestQuestionSize
    // Digits 0.555 em, a blank 0.25, "+" 0.6, "÷" 1, "=" 0.555, "……" 2.
    QTest::newRow("17 + 3 = □") << 3 * 0.555 + 4 * 0.25 + 0.6 + 0.555 << 1 << 2 * 0.555 << 4
                                << true;
    QTest::newRow("100 ÷ 9 = □……□")
        << 4 * 0.555 + 4 * 0.25 + 1 + 0.555 + 2 << 2 << 2 * 0.555 << 3 << true;
    QTest::newRow("(23 - 15) × 4 = □")
        << 5 * 0.555 + 0.7 + 6 * 0.25 + 0.6 + 1 + 0.555 << 1 << 3 * 0.555 << 3 << true;
    QTest::newRow("a key, 12 + 8 = 20")
        << 5 * 0.555 + 4 * 0.25 + 0.6 + 0.555 << 0 << 0.0 << 4 << true;
    QTest::newRow("too wide for three columns") << 30.0 << 1 << 10 * 0.555 << 3 << false;
}

// A form's widest question and its boxes stay inside the column, at the reading size where four
// columns allow it, at 4.5 mm or more in three where they do not, and the rows hold 50 questions.
void TestPrintRules::formGridFitsItsColumn() {
    QFETCH(double, text);
    QFETCH(int, boxes);
    QFETCH(double, answer);
    QFETCH(int, columns);
    QFETCH(bool, readable);
    const ExpressionWidths widest{1.44, text, boxes, answer};
    const ExpressionWidths narrow{1.44, 3, boxes, answer};
    const ExpressionGridLayout grid = layoutExpressionGrid(A4Content, 30, {narrow, widest, narrow});
    QCOMPARE(grid.columns, columns);
    QVERIFY(grid.columns * grid.rows >= 50);
    QCOMPARE(grid.size >= PageLayout::SmallestQuestionSize, readable);
    QVERIFY(grid.size <= PageLayout::QuestionSize);
    const double width =
        grid.textLeft + text * grid.size + boxes * (grid.boxWidth + 2 * grid.boxSpace);
    QVERIFY2(width <= grid.columnPitch - 2 + 1e-9,
             qPrintable(QStringLiteral("%1 > %2").arg(width).arg(grid.columnPitch - 2)));
    QVERIFY(grid.boxWidth >= answer * grid.size);
    // Room beside the widest answer: a pupil's hand writes wider than the type.
    if (boxes)
        QVERIFY2(
            grid.boxWidth >= answer * grid.size + 3,
            qPrintable(QStringLiteral("%1 for %2").arg(grid.boxWidth).arg(answer * grid.size)));
    QVERIFY(grid.boxHeight <= grid.rowPitch);
    QVERIFY(grid.rowMiddle(49) + grid.rowPitch / 2 <= A4Content.height() + 1e-9);
}

// A row of stacked fractions holds their ink clear of the rows above and below: where the rows
// are short, the questions stand smaller than the same questions without fractions; on a page
// with room they stand as large.
void TestPrintRules::stackedFractionsKeepToTheirRows() {
    using namespace PageLayout;
    const ExpressionWidths question{1.44, 6, 1, 2 * 0.555};
    ExpressionWidths stacked = question;
    stacked.stacked = true;
    for (const double height : {30 + 13 * 7.0, A4Content.height()}) {
        const QSizeF area(A4Content.width(), height);
        const ExpressionGridLayout plain = layoutExpressionGrid(area, 30, {question});
        const ExpressionGridLayout grid = layoutExpressionGrid(area, 30, {stacked});
        QVERIFY(grid.size * FractionReach + FractionClearance <= grid.rowPitch / 2 + 1e-9);
        QCOMPARE(grid.size < plain.size, height < A4Content.height());
    }
}

void TestPrintRules::formPages_data() {
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("boxes"); // on each worksheet question
    const auto recipe = [](OperationMode mode, qint64 max, qint64 min, auto set) {
        Recipe r{mode, max, min, {}};
        set(r.options);
        return *makeSheet(r, 77).sheet;
    };
    QTest::newRow("preset")
        << *makePresetSheet(*presetNamed(QStringLiteral("20以内求未知数")), 77).sheet
        << "20以内求未知数" << 1;
    QTest::newRow("remainder") << recipe(OperationMode::Division, 100, 9, [](FormOptions& o) {
        o.remainder = true;
    }) << "除法运算" << 2;
    QTest::newRow("missing number")
        << recipe(OperationMode::Subtraction, 100, 0, [](FormOptions& o) { o.blank = true; })
        << "减法运算" << 1;
    QTest::newRow("three numbers")
        << recipe(OperationMode::Combined, 100, 0, [](FormOptions& o) { o.brackets = true; })
        << "综合运算" << 1;
    QTest::newRow("three numbers, missing")
        << recipe(OperationMode::Combined, 100, 0,
                  [](FormOptions& o) { o.brackets = o.blank = true; })
        << "综合运算" << 1;
}

// A form's worksheet and key: titled with the preset's name or the mode, the recipe in the
// program's words under the key's title only, a box wherever the pupil writes and the whole
// equation on the key.
void TestPrintRules::formPages() {
    QFETCH(Sheet, sheet);
    QFETCH(QString, title);
    QFETCH(int, boxes);
    const SheetPage page = worksheetPage(sheet);
    QCOMPARE(page.presentation, Presentation::Expressions);
    const SheetPage key = keyPage(sheet, 2, QStringLiteral("今天"));
    QCOMPARE(page.title, title + QStringLiteral(" 练习"));
    QCOMPARE(key.title, title + QStringLiteral(" 答案"));
    QCOMPARE(page.rangeText, QString());
    QCOMPARE(key.rangeText, recipeInWords(sheet.recipe));
    QCOMPARE(key.codeText, QStringLiteral("第 2 份　卷号：") + sheetCode(sheet));
    QCOMPARE(page.questions.size(), 50);
    QCOMPARE(key.questions.size(), 50);
    const SheetQuestions questions = (sheet).questions;
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(page.questions[i].number, QStringLiteral("%1：").arg(i + 1));
        QCOMPARE(page.questions[i].text.count(AnswerBox), boxes);
        // Paper prints the minus sign "−" where the screen has "-".
        QCOMPARE(page.questions[i].text, sheetText(questions[size_t(i)]).replace(u'-', PaperMinus));
        QCOMPARE(key.questions[i].text, keyText(questions[size_t(i)]).replace(u'-', PaperMinus));
        QVERIFY(!key.questions[i].text.contains(AnswerBox));
        // The key marks the number the pupil wrote where it stands in the equation: filling the
        // worksheet's box; nothing is marked where the pupil wrote the result.
        const PageQuestion& keyed = key.questions[i];
        const Question& question = questions[size_t(i)];
        if (question.missing >= 0) {
            QCOMPARE(keyed.text.mid(keyed.markFrom, keyed.markLength),
                     numberToText(question.numbers[size_t(question.missing)]));
            QCOMPARE(QString(keyed.text).replace(keyed.markFrom, keyed.markLength, AnswerBox),
                     page.questions[i].text);
        } else {
            QCOMPARE(keyed.markLength, 0);
        }
        QCOMPARE(page.questions[i].markLength, 0);
        // Each box has room for what the pupil writes in it.
        const Answer answer = pupilAnswer(questions[size_t(i)]);
        QVERIFY(numberToText(answer.value).size() <= page.boxDigits);
        QVERIFY(numberToText(answer.remainder).size() <= page.boxDigits);
    }
    // The key's characters are all in the font's list, so a face that has them prints the page.
    for (const QString& text : {page.title, key.title, key.rangeText, key.questions[0].text})
        for (const QChar c : text)
            QVERIFY2(pageCharacters().contains(c), qPrintable(text));
}

void TestPrintRules::presentationFollowsTheRecipe_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<Presentation>("presentation");
    using M = OperationMode;
    const auto with = [](M mode, qint64 max, qint64 min, auto set) {
        Recipe r{mode, max, min, {}};
        set(r.options);
        return r;
    };
    const auto none = [](FormOptions&) {};
    QTest::newRow("plain addition") << with(M::Addition, 100, 0, none) << Presentation::Grid;
    QTest::newRow("carry") << with(M::Addition, 20, 0, [](FormOptions& o) {
        o.carry = ColumnRule::Always;
    }) << Presentation::Grid;
    QTest::newRow("borrow, no trivial") << with(M::Subtraction, 100, 0, [](FormOptions& o) {
        o.borrow = ColumnRule::Always;
        o.noTrivial = true;
    }) << Presentation::Grid;
    QTest::newRow("table of nines")
        << with(M::Multiplication, 9, 9, [](FormOptions& o) { o.noTrivial = true; })
        << Presentation::Grid;
    QTest::newRow("remainder") << with(M::Division, 89, 9, [](FormOptions& o) {
        o.remainder = true;
    }) << Presentation::Expressions;
    QTest::newRow("missing number")
        << with(M::MixedAddSubtract, 20, 0, [](FormOptions& o) { o.blank = true; })
        << Presentation::Expressions;
    QTest::newRow("three numbers") << with(M::Combined, 100, 0, none) << Presentation::Expressions;
}

// One decision shows a sheet's questions: the grid where every question is "a op b = □", one
// expression a slot otherwise; the pages follow it, the grid's cells or the expressions' text.
void TestPrintRules::presentationFollowsTheRecipe() {
    QFETCH(Recipe, recipe);
    QFETCH(Presentation, presentation);
    QCOMPARE(presentationOf(recipe), presentation);
    const auto sheet = makeSheet(recipe, 5).sheet;
    QVERIFY(sheet);
    for (const SheetPage& page : {worksheetPage(*sheet), keyPage(*sheet, 0, QString())}) {
        QCOMPARE(page.presentation, presentation);
        for (const PageQuestion& question : page.questions)
            QCOMPARE(question.text.isEmpty(), presentation == Presentation::Grid);
    }
}

void TestPrintRules::keyCodeLine_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("a key on its own") << 0 << "";
    QTest::newRow("first of a set") << 1 << "第 1 份　";
    QTest::newRow("third of a set") << 3 << "第 3 份　";
}

// A key printed on its own says only its code; in a set its place comes first.
void TestPrintRules::keyCodeLine() {
    QFETCH(int, number);
    QFETCH(QString, prefix);
    const auto sheet =
        classicSheet(OperationMode::Division, QStringLiteral("100"), QStringLiteral("9"), 42);
    QVERIFY(sheet);
    const SheetPage page = keyPage(*sheet, number, QStringLiteral("今天"));
    QCOMPARE(page.codeText, prefix + QStringLiteral("卷号：") + sheetCode(*sheet));
    QCOMPARE(page.rangeText, QStringLiteral("最大被除数：100　最大除数：9"));
    QVERIFY(!page.writingLine);
    // A sheet without options prints as it always has: the grid's operands, signs and answers.
    QCOMPARE(page.presentation, Presentation::Grid);
    for (int i = 0; i < 50; ++i) {
        const Question& question = sheet->questions[size_t(i)];
        QCOMPARE(page.questions[i].left, numberToText(question.numbers[0]));
        QCOMPARE(page.questions[i].answer, numberToText(valueOf(question).value));
        QVERIFY(page.questions[i].text.isEmpty());
    }
}

void TestPrintRules::printFailureText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("text");
    QTest::newRow("into a file") << "/no/such/dir/a.pdf"
                                 << ""
                                 << "打印失败：无法写入 /no/such/dir/a.pdf";
    QTest::newRow("into a file, a printer named too") << "/tmp/a.pdf"
                                                      << "Office"
                                                      << "打印失败：无法写入 /tmp/a.pdf";
    QTest::newRow("on a named printer") << ""
                                        << "Office_Laser"
                                        << "打印失败：打印机 Office_Laser 无法打印";
    QTest::newRow("no printer") << ""
                                << ""
                                << "打印失败：没有可用的打印机";
}

void TestPrintRules::printFailureText() {
    QFETCH(QString, file);
    QFETCH(QString, printer);
    QFETCH(QString, text);
    QCOMPARE(::printFailureText(file, printer), text);
}

void TestPrintRules::textLayerMended_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("mended");
    // The font here draws "日" (65E5) with the glyph of "⽇" (2F47), "大" (5927) with that of
    // "⼤" (2F24), and a space with that of a tab.
    QTest::newRow("array") << QByteArray("bfrange")
                           << QByteArray("<0001> <0004> [<0031> <2F47> <0009> <2F24>]")
                           << QByteArray("<0001> <0004> [<0031> <65E5> <0020> <5927>]");
    QTest::newRow("range of one") << QByteArray("bfrange") << QByteArray("<0005> <0005> <2F47>")
                                  << QByteArray("<0005> <0005> <65E5>");
    QTest::newRow("range that moves alike")
        << QByteArray("bfrange") << QByteArray("<0005> <0006> <2F47>")
        << QByteArray("<0005> <0006> <65E5>");
    QTest::newRow("range that would split")
        << QByteArray("bfrange") << QByteArray("<0005> <0007> <2F47>")
        << QByteArray("<0005> <0007> <2F47>");
    QTest::newRow("range already right")
        << QByteArray("bfrange") << QByteArray("<0008> <0009> <0030>")
        << QByteArray("<0008> <0009> <0030>");
    QTest::newRow("lower case") << QByteArray("bfrange") << QByteArray("<000a> <000a> <2f47>")
                                << QByteArray("<000a> <000a> <65E5>");
    QTest::newRow("character") << QByteArray("bfchar") << QByteArray("<0005> <2F24>")
                               << QByteArray("<0005> <5927>");
    QTest::newRow("character already right")
        << QByteArray("bfchar") << QByteArray("<0005> <6700>") << QByteArray("<0005> <6700>");
    // Glyph numbers are the font's own, not characters: one that reads like a tab or "⽇" is
    // kept, and only the character after it is mended.
    QTest::newRow("glyph number 0009")
        << QByteArray("bfchar") << QByteArray("<0009> <0031>") << QByteArray("<0009> <0031>");
    QTest::newRow("glyph number 2F47")
        << QByteArray("bfchar") << QByteArray("<2F47> <2F24>") << QByteArray("<2F47> <5927>");
    QTest::newRow("range from glyph 0009 to 2F47")
        << QByteArray("bfrange") << QByteArray("<0009> <2F47> <0030>")
        << QByteArray("<0009> <2F47> <0030>");
    QTest::newRow("range of glyph 2F47")
        << QByteArray("bfrange") << QByteArray("<2F47> <2F47> <0009>")
        << QByteArray("<2F47> <2F47> <0020>");
}

// A ToUnicode map in a PDF's bytes is put right in place, and nothing outside it is touched.
void TestPrintRules::textLayerMended() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, mended);
    const auto drawn = [](char16_t written) -> char16_t {
        switch (written) {
        case 0x2F47:
            return 0x65E5;
        case 0x2F48:
            return 0x65E6; // so the range 2F47 … 2F48 moves alike, and 2F47 … 2F49 does not
        case 0x2F24:
            return 0x5927;
        case 0x0009:
            return 0x0020;
        default:
            return written;
        }
    };
    const QByteArray before = "%PDF-1.4\n<2F47> <0009>\nstream\n/CIDInit begin\nbegincmap\n";
    const QByteArray after = "\nendcmap\nendstream\n<2F47>\nxref\n";
    const auto pdf = [&](const QByteArray& lineInMap) {
        return before + "1 begin" + section + "\n" + lineInMap + "\nend" + section + after;
    };
    QCOMPARE(mendTextLayer(pdf(line), drawn), pdf(mended));
}

void TestPrintRules::verticalLayoutWritten_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QStringList>("written");
    // The sign's column is the first; a carry stands over the column it goes to, a borrow dot
    // over the column borrowed from.
    QTest::newRow("7 + 85: last digits in one column")
        << twoNumbers(7, Operator::Plus, 85) << QStringList{" 1", "  7", "+85", "---", " 92"};
    QTest::newRow("9999 + 1: a carry in every column")
        << twoNumbers(9999, Operator::Plus, 1)
        << QStringList{" 1111", "  9999", "+    1", "------", " 10000"};
    QTest::newRow("23 + 45: no carry, no marks")
        << twoNumbers(23, Operator::Plus, 45) << QStringList{" 23", "+45", "---", " 68"};
    QTest::newRow("1000 - 1: borrowed across three zeros")
        << twoNumbers(1000, Operator::Minus, 1)
        << QStringList{" ...", " 1000", "-   1", "-----", "  999"};
    QTest::newRow("305 - 198: borrowed across a zero")
        << twoNumbers(305, Operator::Minus, 198)
        << QStringList{" ..", " 305", "-198", "----", " 107"};
    QTest::newRow("7 × 85: the larger factor on top")
        << twoNumbers(7, Operator::Times, 85) << QStringList{"  85", "×  7", "----", " 595"};
    QTest::newRow("47 × 23: partial products, the second a column left")
        << twoNumbers(47, Operator::Times, 23)
        << QStringList{"   47", "×  23", "-----", "  141", "  94", "-----", " 1081"};
    QTest::newRow("47 × 20: no partial product for a 0")
        << twoNumbers(47, Operator::Times, 20) << QStringList{"  47", "× 20", "----", " 940"};
    QTest::newRow("612 ÷ 6: a 0 in the quotient")
        << twoNumbers(612, Operator::Divide, 6)
        << QStringList{"   102", "6) 612", "   6", "   -", "    12", "    12", "    --", "     0"};
    QTest::newRow("17 ÷ 5: a remainder")
        << twoNumbers(17, Operator::Divide, 5)
        << QStringList{"    3……2", "5) 17", "   15", "   --", "    2"};
    QTest::newRow("100 ÷ 7: the first step takes two digits")
        << twoNumbers(100, Operator::Divide, 7)
        << QStringList{"    14……2", "7) 100", "    7",  "   --",
                       "    30",    "    28", "    --", "     2"};
    QTest::newRow("65 ÷ 6: the last digit brought down is the remainder")
        << twoNumbers(65, Operator::Divide, 6)
        << QStringList{"   10……5", "6) 65", "   6", "   -", "    5"};
    // Decimals: the points of a sum or difference in one column, the result keeping every place
    // of the columns; a product's factors by their last digits, its places counted.
    QTest::newRow("1.2 + 3.45: points in one column")
        << decimals(u"1.2", Operator::Plus, u"3.45")
        << QStringList{"  1.2", "+ 3.4 5", "-------", "  4.6 5"};
    QTest::newRow("1.25 + 2.75 = 4.00: carries, zeros kept")
        << decimals(u"1.25", Operator::Plus, u"2.75")
        << QStringList{"  1 1", "  1.2 5", "+ 2.7 5", "-------", "  4.0 0"};
    QTest::newRow("9.5 + 0.5: a carry into a new column")
        << decimals(u"9.5", Operator::Plus, u"0.5")
        << QStringList{"  1 1", "    9.5", "+   0.5", "-------", "  1 0.0"};
    QTest::newRow("3.4 - 1.25: borrowed from the shorter top")
        << decimals(u"3.4", Operator::Minus, u"1.25")
        << QStringList{"    .", "  3.4", "- 1.2 5", "-------", "  2.1 5"};
    QTest::newRow("5 - 1.25: a whole number over the point")
        << decimals(u"5", Operator::Minus, u"1.25")
        << QStringList{"  . .", "  5", "- 1.2 5", "-------", "  3.7 5"};
    QTest::newRow("1.2 × 0.3 = 0.36: two places")
        << decimals(u"1.2", Operator::Times, u"0.3")
        << QStringList{"    1.2", "×   0.3", "-------", "  0.3 6"};
    QTest::newRow("0.3 × 0.05 = 0.015: zeros before the product's digits")
        << decimals(u"0.3", Operator::Times, u"0.05")
        << QStringList{"      0.3", "×   0.0 5", "---------", "  0.0 1 5"};
    QTest::newRow("2.45 × 1.3: partial products as whole numbers")
        << decimals(u"2.45", Operator::Times, u"1.3")
        << QStringList{"    2.4 5", "×     1.3", "---------", "    7 3 5",
                       "  2 4 5",   "---------", "  3.1 8 5"};
    QTest::newRow("2.5 × 0.4 = 1.00: the product's places kept")
        << decimals(u"2.5", Operator::Times, u"0.4")
        << QStringList{"    2.5", "×   0.4", "-------", "  1.0 0"};
}

// Every digit, mark, rule and step where a pupil writes it.
void TestPrintRules::verticalLayoutWritten() {
    QFETCH(Question, question);
    QFETCH(QStringList, written);
    QVERIFY(hasVerticalForm(question));
    const VerticalLayout layout = verticalLayout(question);
    QCOMPARE(picture(layout), written);
    // The answer row reads the value: the last row, or long division's quotient.
    const VerticalNumber& result = layout.longDivision ? layout.rows.first() : layout.rows.last();
    const auto read = readTypedNumber(result.digits);
    QVERIFY(read);
    const Rational value = question.operators[0] == Operator::Divide
                               ? Rational(valueOf(question).value)
                               : *exactValueOf(question);
    QCOMPARE(read->value, value);
    QVERIFY(result.worked);
}

void TestPrintRules::verticalFormOnlyForTwoNumbers_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<bool>("vertical");
    Question three = twoNumbers(3, Operator::Plus, 4);
    three.count = 3;
    three.numbers[2] = 5;
    Question blank = twoNumbers(3, Operator::Plus, 4);
    blank.missing = 1;
    QTest::newRow("two numbers") << twoNumbers(3, Operator::Plus, 4) << true;
    QTest::newRow("three numbers") << three << false;
    QTest::newRow("a number left out") << blank << false;
    QTest::newRow("a negative number") << twoNumbers(-3, Operator::Plus, 4) << false;
    QTest::newRow("a negative difference") << twoNumbers(3, Operator::Minus, 4) << false;
    QTest::newRow("a division by 0") << twoNumbers(3, Operator::Divide, 0) << false;
    QTest::newRow("decimals") << decimals(u"1.2", Operator::Minus, u"0.35") << true;
    QTest::newRow("a decimal difference below 0")
        << decimals(u"0.35", Operator::Minus, u"1.2") << false;
    QTest::newRow("a decimal division") << decimals(u"1.2", Operator::Divide, u"0.3") << false;
    QTest::newRow("fractions") << exactTwoNumbers(*Rational::of(1, 2), Operator::Plus,
                                                  *Rational::of(1, 3), NumberKind::Fraction)
                               << false;
}

void TestPrintRules::verticalFormOnlyForTwoNumbers() {
    QFETCH(Question, question);
    QFETCH(bool, vertical);
    QCOMPARE(hasVerticalForm(question), vertical);
}

// Every kind of sheet as plain lines: the title and code, then each question numbered as printed,
// on the sheet as it asks (the expression up to "=", or with the box of the number left out),
// in the key as the whole equation; a sheet of parts with each part's heading before it.
void TestPrintRules::plainText_data() {
    QTest::addColumn<Sheet>("sheet");
    const auto recipe = [](OperationMode mode, qint64 max, qint64 min, auto set) {
        Recipe r{mode, max, min, {}};
        set(r.options);
        return *makeSheet(r, 77).sheet;
    };
    QTest::newRow("grid") << *classicSheet(OperationMode::MixedAddSubtract, QStringLiteral("20"),
                                           QStringLiteral("0"), 77);
    QTest::newRow("remainders") << recipe(OperationMode::Division, 100, 9,
                                          [](FormOptions& o) { o.remainder = true; });
    QTest::newRow("missing numbers")
        << recipe(OperationMode::Subtraction, 100, 0, [](FormOptions& o) { o.blank = true; });
    QTest::newRow("three numbers with brackets")
        << recipe(OperationMode::Combined, 100, 0, [](FormOptions& o) { o.brackets = true; });
    const int carry = *presetNamed(QStringLiteral("20以内的进位加法"));
    const QList<SheetPart> parts = {SheetPart{{}, carry, 30},
                                    SheetPart{Recipe{OperationMode::Division, 81, 9, {}}, -1, 20}};
    QTest::newRow("parts in order") << *makeMixedSheet(parts, false, 77).sheet;
    QTest::newRow("two-place decimals")
        << recipe(OperationMode::Division, 10, 0, [](FormOptions& o) {
               o.numbers = {NumberStyle::Decimals, 2};
           });
    QTest::newRow("fractions, any denominator")
        << recipe(OperationMode::MixedMultiplyDivide, 10, 0, [](FormOptions& o) {
               o.numbers = {NumberStyle::AnyDenominator, 12};
           });
    QTest::newRow("three decimals with brackets")
        << recipe(OperationMode::Combined, 100, 0, [](FormOptions& o) {
               o.brackets = true;
               o.numbers = {NumberStyle::Decimals, 1};
           });
}

namespace {

// A question line of the text ("12：3/4 + 1/4 =") read back as the screen reads its labels.
std::optional<Question> questionReadBack(QString line) {
    line = line.section(u'：', 1).replace(QChar(0x2212), u'-');
    if (const auto exact = readExactExpression(line)) return exact;
    if (const auto shown = readExpression(line)) return shown->question;
    return std::nullopt;
}

} // namespace

void TestPrintRules::plainText() {
    QFETCH(Sheet, sheet);
    for (const bool withAnswers : {false, true}) {
        const SheetPage page =
            withAnswers ? keyPage(sheet, 3, QStringLiteral("今天")) : worksheetPage(sheet);
        const QString text = pageText(page);
        QVERIFY(text.endsWith(u'\n'));
        QStringList lines = text.split(u'\n');
        lines.removeLast();
        QCOMPARE(lines.takeFirst(), page.title + QStringLiteral("　") + page.codeText);
        QStringList expected;
        int sectionStart = 0;
        auto section = page.sections.begin();
        for (int slot = 0; slot < SheetQuestionCount; ++slot) {
            if (section != page.sections.end() && slot == sectionStart) {
                expected << section->heading;
                sectionStart += section->count;
                ++section;
            }
            const Question& question = sheet.questions[size_t(slot)];
            const QString asked = withAnswers             ? keyText(question)
                                  : question.missing >= 0 ? sheetText(question)
                                                          : expressionText(question);
            // Paper, and the text made from it, print the minus sign "−".
            expected << QStringLiteral("%1：").arg(slot + 1) +
                            QString(asked).replace(u'-', QChar(0x2212));
        }
        QCOMPARE(lines, expected);

        // Read back, each line is its question; a key's answer is the exact answer, written
        // as the pupil must write it.
        lines.removeIf([](const QString& line) { return !line.front().isDigit(); });
        QCOMPARE(lines.size(), SheetQuestionCount);
        for (int slot = 0; slot < SheetQuestionCount; ++slot) {
            const Question& question = sheet.questions[size_t(slot)];
            const QString line = lines[slot];
            if (!withAnswers) {
                if (question.missing >= 0) continue; // "7 + □ = 12" is the sheet's own text
                const auto read = questionReadBack(line);
                QVERIFY2(read && *read == question, qPrintable(line));
            } else if (question.kind) {
                const auto why = whyNotWritten(line.section(QStringLiteral(" = "), -1),
                                               *exactAnswerOf(question), *question.kind);
                QVERIFY2(why && why->isEmpty(), qPrintable(line));
            }
        }
    }
}

void TestPrintRules::headerFieldsRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fields"); // as the page orders them; "-" for a refusal
    QTest::newRow("the page's order") << "家长签字,用时,姓名"
                                      << "姓名,用时,家长签字";
    QTest::newRow("Chinese commas, twice over") << "对题数，得分、对题数 得分"
                                                << "得分,对题数";
    QTest::newRow("every field") << "姓名,班级,日期,得分,用时,对题数,家长签字"
                                 << "姓名,班级,日期,得分,用时,对题数,家长签字";
    QTest::newRow("an unknown one") << "姓名,签名"
                                    << "-";
    QTest::newRow("none") << " , "
                          << "-";
}

// --fields in any order and with any commas gives the page's order; a name not offered, or none
// at all, is refused with the reason.
void TestPrintRules::headerFieldsRead() {
    QFETCH(QString, text);
    QFETCH(QString, fields);
    QString problem;
    const auto read = readHeaderFields(text, &problem);
    QCOMPARE(read ? headerFieldsText(*read) : QStringLiteral("-"), fields);
    QCOMPARE(problem.isEmpty(), read.has_value());
}

// Up to four fields share one line as today's four do; more take two lines, the first the
// longer, each filling the width without a rule running into the next label.
void TestPrintRules::writingFieldsShareTheirLines() {
    const double width = A4Content.width();
    for (int count = 1; count <= HeaderFieldCount; ++count) {
        QList<FieldRoom> rooms;
        for (int f = 0; f < count; ++f)
            rooms << FieldRoom{writingFieldWeight(headerFieldName(HeaderField(f))), 3.0,
                               f == 3 ? 1.8 : 0};
        const QList<PlacedField> placed = layoutWritingFields(width, 4.5, rooms);
        QCOMPARE(placed.size(), count);
        QCOMPARE(placed.last().line + 1, writingLineCount(count));
        for (int f = 0; f < count; ++f) {
            const PlacedField& field = placed[f];
            QVERIFY(field.ruleLeft > field.labelLeft && field.ruleRight > field.ruleLeft + 5);
            QVERIFY(field.ruleRight <= width + 1e-9);
            if (f + 1 < count && placed[f + 1].line == field.line)
                QVERIFY(placed[f + 1].labelLeft > field.ruleRight);
        }
        if (count == 4)
            for (int f = 0; f < 4; ++f) {
                const WritingField today = writingField(f, width, 3.0, 1.8);
                QCOMPARE(placed[f].labelLeft, today.labelLeft);
                QCOMPARE(placed[f].ruleRight, today.ruleRight);
            }
    }
}

QTEST_APPLESS_MAIN(TestPrintRules)
#include "tst_print_rules.moc"
