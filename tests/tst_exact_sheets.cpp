// Sheets of decimals and fractions: every answer exact and in simplest form, over every recipe of
// their options and many seeds; their codes read back; the recipes no sheet can meet refused.

#include "generate/core/exact_questions.h"
#include "generate/core/option_table.h"
#include "generate/core/presentation.h"
#include "generate/core/sheet.h"
#include "generate/core/sheet_code.h"
#include "mark/core/answer_rule.h"
#include "record/core/mistake_book.h"
#include "record/core/practice_sheet.h"

#include <QTest>

Q_DECLARE_METATYPE(Recipe)

namespace {

Recipe exactRecipe(OperationMode mode, qint64 max, NumberStyle style, int size) {
    Recipe recipe{mode, max, 0, startingOptions(mode)};
    recipe.options.numbers = {style, size};
    return recipe;
}

// Why the question breaks the rules of its recipe, or empty.
QString questionFault(const Question& q, const Recipe& recipe) {
    const NumberRecipe& n = recipe.options.numbers;
    const auto value = exactValueOf(q);
    if (!q.kind || !value) return QStringLiteral("no exact value");
    if (!(Rational(0) < *value) || Rational(recipe.max) < *value)
        return QStringLiteral("value out of range");
    // The key writes the exact value, which the rule for pupils takes as right.
    const QString key = keyText(q);
    const QString answer = key.mid(key.lastIndexOf(u'=') + 2);
    if (!judgeExactAnswer(answer, *value, *q.kind).right) return QStringLiteral("key not simplest");
    // The label on screen reads back to the same question.
    if (readExactExpression(expressionText(q)) != q) return QStringLiteral("label unread");
    bool notWhole = false;
    for (int i = 0; i < q.count; ++i) {
        const Rational number = numberAt(q, i);
        notWhole = notWhole || !number.isWhole();
        if (n.style == NumberStyle::Decimals &&
            (100 % number.denominator() != 0 || (n.size == 1 && 10 % number.denominator() != 0)))
            return QStringLiteral("too many places");
        if (n.style != NumberStyle::Decimals && number.denominator() > n.size)
            return QStringLiteral("denominator too large");
    }
    if (!notWhole) return QStringLiteral("every number whole");
    const bool sumOrDifference =
        q.count == 2 && (q.operators[0] == Operator::Plus || q.operators[0] == Operator::Minus);
    if (n.style == NumberStyle::SameDenominator && sumOrDifference && !value->isWhole() &&
        value->denominator() != numberAt(q, 1).denominator())
        return QStringLiteral("same-denominator result needs reducing");
    return {};
}

void checkSheets(const Recipe& recipe, int seeds) {
    for (int seed = 0; seed < seeds; ++seed) {
        const SheetMaking made = makeSheet(recipe, quint64(seed) * 7919);
        QVERIFY2(made.sheet, qPrintable(made.problem));
        const Sheet& sheet = *made.sheet;
        QCOMPARE(presentationOf(sheet), Presentation::Expressions);
        for (const Question& q : sheet.questions)
            if (const QString fault = questionFault(q, recipe); !fault.isEmpty())
                QFAIL(qPrintable(fault + QStringLiteral(": ") + keyText(q)));
        const CodeReading back = readSheetCode(sheetCode(sheet));
        QVERIFY2(back.sheet, qPrintable(sheetCode(sheet) + back.error));
        QCOMPARE(*back.sheet, sheet);
    }
}

} // namespace

class TestExactSheets : public QObject {
    Q_OBJECT

private slots:
    void everyRecipe_data();
    void everyRecipe();
    void manySeeds();
    void sameDenominatorsAtFirst();
    void refused_data();
    void refused();
    void oldCodesUntouched();
    void mistakesSayWhy();
};

void TestExactSheets::everyRecipe_data() {
    QTest::addColumn<Recipe>("recipe");
    const struct {
        const char* name;
        NumberStyle style;
        int size;
    } numbers[] = {{"one place", NumberStyle::Decimals, 1},
                   {"two places", NumberStyle::Decimals, 2},
                   {"same denominator", NumberStyle::SameDenominator, 10},
                   {"any denominator", NumberStyle::AnyDenominator, 12}};
    for (const auto& n : numbers)
        for (int mode = 0; mode < ModeCount; ++mode)
            for (const qint64 max : {1, 10, 100})
                QTest::addRow("%s, mode %d, max %lld", n.name, mode + 1, max)
                    << exactRecipe(OperationMode(mode), max, n.style, n.size);
    Recipe brackets = exactRecipe(OperationMode::Combined, 10, NumberStyle::Decimals, 1);
    brackets.options.brackets = true;
    QTest::addRow("decimals with brackets") << brackets;
    brackets.options.numbers = {NumberStyle::AnyDenominator, 6};
    QTest::addRow("fractions with brackets") << brackets;
}

// Every answer equals its question's exact value, written in simplest form.
void TestExactSheets::everyRecipe() {
    QFETCH(Recipe, recipe);
    if (!makeSheet(recipe, 0).sheet) QSKIP("this range gives no such question");
    checkSheets(recipe, 6);
}

// A fuzz-like run: recipes and seeds from one stream, each sheet made or refused in one line.
void TestExactSheets::manySeeds() {
    quint64 state = 12345;
    const auto next = [&state](quint64 below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    for (int run = 0; run < 300; ++run) {
        const auto style = NumberStyle(1 + next(3));
        const int size = style == NumberStyle::Decimals ? int(1 + next(2)) : int(3 + next(98));
        const Recipe recipe =
            exactRecipe(OperationMode(next(ModeCount)), qint64(1 + next(50)), style, size);
        const SheetMaking made = makeSheet(recipe, next(SeedCount));
        if (!made.sheet) {
            QVERIFY(!made.problem.isEmpty() && !made.problem.contains(u'\n'));
            continue;
        }
        for (const Question& q : made.sheet->questions)
            if (const QString fault = questionFault(q, recipe); !fault.isEmpty())
                QFAIL(qPrintable(fault + QStringLiteral(": ") + keyText(q)));
    }
}

// With one denominator, as first taught: sums up to 1 need no 约分, and 1 − a/n comes up.
void TestExactSheets::sameDenominatorsAtFirst() {
    const Recipe recipe =
        exactRecipe(OperationMode::MixedAddSubtract, 1, NumberStyle::SameDenominator, 10);
    const Sheet sheet = *makeSheet(recipe, 42).sheet;
    bool oneMinus = false;
    for (const Question& q : sheet.questions) {
        QVERIFY(numberAt(q, 0).isWhole() || numberAt(q, 0).denominator() == q.denominators[1]);
        oneMinus = oneMinus || numberAt(q, 0) == Rational(1);
    }
    QVERIFY(oneMinus);
}

void TestExactSheets::refused_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("problem");
    const auto with = [](NumberStyle style, int size, qint64 max = 10,
                         OperationMode mode = OperationMode::Addition) {
        return exactRecipe(mode, max, style, size);
    };
    QTest::newRow("three places") << with(NumberStyle::Decimals, 3)
                                  << QStringLiteral("小数的位数只能是 1 或 2。");
    QTest::newRow("denominator 101")
        << with(NumberStyle::AnyDenominator, 101) << QStringLiteral("最大分母须在 2 到 100 之间。");
    QTest::newRow("any of halves") << with(NumberStyle::AnyDenominator, 2)
                                   << QStringLiteral("最大分母是 2 时分母都相同，请选同分母分数。");
    QTest::newRow("beyond 1000") << with(NumberStyle::Decimals, 1, 1001)
                                 << QStringLiteral("小数和分数的题，最大数值不能超过 1000。");
    Recipe carry = with(NumberStyle::Decimals, 1);
    carry.options.carry = ColumnRule::Always;
    QTest::newRow("carry") << carry << QStringLiteral("小数和分数的题不能用“进位”。");
    Recipe blank = with(NumberStyle::SameDenominator, 10);
    blank.options.blank = true;
    QTest::newRow("missing number")
        << blank
        << QStringLiteral("小数和分数的题不能用“%1”。")
               .arg(QString::fromUtf16(optionRow(FormOption::Blank).name));
    // With + alone, brackets never change the answer.
    Recipe sums = with(NumberStyle::Decimals, 1, 10, OperationMode::Combined);
    sums.options.operators = operatorBit(Operator::Plus);
    sums.options.brackets = true;
    QTest::newRow("no question") << sums << ImpossibleRecipe;
}

// Refused in one Chinese line, and no sheet.
void TestExactSheets::refused() {
    QFETCH(Recipe, recipe);
    QFETCH(QString, problem);
    const SheetMaking made = makeSheet(recipe, 1);
    QVERIFY(!made.sheet);
    QCOMPARE(made.problem, problem);
}

// Codes of whole numbers read as before; a numbers field is only read in a checked code.
void TestExactSheets::oldCodesUntouched() {
    const Sheet decimals =
        *makeSheet(exactRecipe(OperationMode::Addition, 10, NumberStyle::Decimals, 1), 5).sheet;
    const QString code = sheetCode(decimals);
    QCOMPARE(code, QStringLiteral("OD01Q000.A.0.0000005-PJ"));
    QVERIFY(!readSheetCode(code.left(code.indexOf(u'-'))).sheet);
    const Sheet whole = *makeSheet({OperationMode::Addition, 100, 0, {}}, 5).sheet;
    QCOMPARE(sheetCode(whole), QStringLiteral("1.100.0.0000005-") + sheetCode(whole).right(2));
    QVERIFY(!whole.questions[0].kind);
}

// The 错题本 says why an equal answer was not taken; a paper sheet records the exact answers,
// and its mistakes make a practice sheet.
void TestExactSheets::mistakesSayWhy() {
    CheckRecord check;
    check.sheetCode = QStringLiteral("A");
    const auto answered = [](int slot, const QString& question, const QString& given) {
        return AnsweredQuestion{slot, question, given, QString(), false};
    };
    check.answers = {answered(1, QStringLiteral("1/2 + 1/4 ="), QStringLiteral("6/8")),
                     answered(2, QStringLiteral("0.5 + 0.25 ="), QStringLiteral("0.750")),
                     answered(3, QStringLiteral("0.5 + 0.25 × 3 ="), QStringLiteral("5/4")),
                     answered(4, QStringLiteral("1/3 + 1/3 ="), QStringLiteral("1")),
                     answered(5, QStringLiteral("7 + 8 ="), QStringLiteral("15.0"))};
    QStringList whys;
    const MistakeBook book = mistakeBook({check});
    for (const Mistake& mistake : book.open.first().mistakes)
        whys << mistake.question + u' ' + mistake.why;
    QStringList expected = {QStringLiteral("0.5 + 0.25 × 3 = 要写成小数"),
                            QStringLiteral("0.5 + 0.25 = 末尾的0要去掉"),
                            QStringLiteral("1/2 + 1/4 = 没有约分"), QStringLiteral("1/3 + 1/3 = "),
                            QStringLiteral("7 + 8 = ")};
    whys.sort();
    expected.sort();
    QCOMPARE(whys, expected);

    const Sheet sheet =
        *makeSheet(exactRecipe(OperationMode::Division, 10, NumberStyle::AnyDenominator, 10), 3)
             .sheet;
    const CheckRecord paper = paperCheck(sheet, {2});
    for (int slot = 0; slot < SheetQuestionCount; ++slot) {
        const AnsweredQuestion& answer = paper.answers[slot];
        QCOMPARE(answer.question + u' ' + answer.expected, keyText(sheet.questions[size_t(slot)]));
        QCOMPARE(answer.right, slot != 1);
    }
    // Its mistake comes back first on a practice sheet, with fresh questions of its recipe.
    const auto practice = practiceQuestions(mistakeBook({paper}), 9);
    QVERIFY(practice);
    QCOMPARE(keyText(practice->front()), keyText(sheet.questions[1]));
    for (const Question& q : *practice)
        QCOMPARE(q.kind, std::optional(NumberKind::Fraction));
}

QTEST_GUILESS_MAIN(TestExactSheets)
#include "tst_exact_sheets.moc"
