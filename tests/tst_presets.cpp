// Every preset is a promise a teacher can check: its name says which questions it gives. Each is
// checked here by its name's own words, over 20 sheets: no trivial step, no question again while
// another is left (and where N < 50 exist, none more than ⌈50/N⌉ times nor twice in a row), and
// its code brings the same sheet back.

#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "shapes.h"
#include "steps.h"

#include <QHash>
#include <QTest>

#include <functional>
#include <map>

namespace {

using Promise = std::function<bool(const Question&)>;

bool carries(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 >= 10) return true;
    return false;
}

// A written subtraction borrows where a column's top digit, less the borrow, is below the other.
bool borrows(qint64 a, qint64 b) {
    for (int borrow = 0; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 - borrow < b % 10) return true;
        borrow = 0;
    }
    return false;
}

bool in(qint64 n, qint64 low, qint64 high) {
    return n >= low && n <= high;
}

bool plus(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Plus;
}
bool minus(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Minus;
}
bool times(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Times;
}
bool divide(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Divide;
}

// Sums of two numbers from 1 with the sum up to top; differences from top down with a result of
// at least 1.
bool sumUpTo(const Question& q, qint64 top) {
    return plus(q) && q.numbers[0] >= 1 && q.numbers[1] >= 1 && q.numbers[0] + q.numbers[1] <= top;
}
bool differenceFrom(const Question& q, qint64 top) {
    return minus(q) && q.numbers[0] <= top && in(q.numbers[1], 1, q.numbers[0] - 1);
}

// Three numbers with these signs, each number and each step's result whole from 0 to 100.
bool threeNumbers(const Question& q, std::initializer_list<Operator> signs) {
    if (q.count != 3) return false;
    for (const Operator op : q.operators)
        if (std::find(signs.begin(), signs.end(), op) == signs.end()) return false;
    for (const qint64 n : q.numbers)
        if (!in(n, 0, 100)) return false;
    return in(valueOf(q).value, 0, 100);
}

constexpr std::initializer_list<Operator> AllSigns = {Operator::Plus, Operator::Minus,
                                                      Operator::Times, Operator::Divide};

// 一位数 on a preset starts from 1: a 0 would make a trivial step.
bool oneDigit(qint64 n) {
    return in(n, 1, 9);
}
bool twoDigits(qint64 n) {
    return shaped(NumberShape::TwoDigits, n);
}
bool wholeTens(qint64 n) {
    return shaped(NumberShape::WholeTens, n);
}
bool wholeHundreds(qint64 n) {
    return shaped(NumberShape::WholeHundreds, n);
}
bool hundredsAndTens(qint64 n) {
    return shaped(NumberShape::HundredsAndTens, n);
}

struct Row {
    const char16_t* term;
    const char16_t* name;
    Promise promise;
    // Two-number presets: the largest first and second number, to count the questions the
    // promise allows by trying them all, every step-th number.
    qint64 firstTop = 0, secondTop = 0, step = 1;
};

const QList<Row>& promises() {
    using O = Operator;
    static const QList<Row> rows = {
        {u"一年级上册", u"10以内加减法",
         [](const Question& q) { return sumUpTo(q, 10) || differenceFrom(q, 10); }, 10, 10},
        {u"一年级上册", u"20以内不进位加法",
         [](const Question& q) { return sumUpTo(q, 20) && !carries(q.numbers[0], q.numbers[1]); },
         20, 20},
        {u"一年级上册", u"20以内不退位减法",
         [](const Question& q) {
             return differenceFrom(q, 20) && !borrows(q.numbers[0], q.numbers[1]);
         },
         20, 20},
        {u"一年级上册", u"20以内进位加法",
         [](const Question& q) { return sumUpTo(q, 20) && carries(q.numbers[0], q.numbers[1]); },
         20, 20},
        {u"一年级上册", u"20以内求未知数",
         [](const Question& q) {
             return q.missing >= 0 && (sumUpTo(q, 20) || differenceFrom(q, 20));
         }},
        {u"一年级下册", u"20以内退位减法",
         [](const Question& q) {
             return differenceFrom(q, 20) && borrows(q.numbers[0], q.numbers[1]);
         },
         20, 20},
        {u"一年级下册", u"整十数加减整十数",
         [](const Question& q) {
             return (sumUpTo(q, 100) || differenceFrom(q, 100)) && wholeTens(q.numbers[0]) &&
                    wholeTens(q.numbers[1]);
         },
         100, 100, 10},
        {u"一年级下册", u"两位数加一位数（不进位）",
         [](const Question& q) {
             return plus(q) && twoDigits(q.numbers[0]) && oneDigit(q.numbers[1]) &&
                    !carries(q.numbers[0], q.numbers[1]);
         },
         99, 9},
        {u"一年级下册", u"两位数加一位数（进位）",
         [](const Question& q) {
             return sumUpTo(q, 100) && twoDigits(q.numbers[0]) && oneDigit(q.numbers[1]) &&
                    carries(q.numbers[0], q.numbers[1]);
         },
         99, 9},
        {u"一年级下册", u"两位数减一位数（不退位）",
         [](const Question& q) {
             return minus(q) && twoDigits(q.numbers[0]) && oneDigit(q.numbers[1]) &&
                    !borrows(q.numbers[0], q.numbers[1]);
         },
         99, 9},
        {u"一年级下册", u"两位数减一位数（退位）",
         [](const Question& q) {
             return minus(q) && twoDigits(q.numbers[0]) && oneDigit(q.numbers[1]) &&
                    borrows(q.numbers[0], q.numbers[1]);
         },
         99, 9},
        {u"一年级下册", u"两位数加减整十数",
         [](const Question& q) {
             return (sumUpTo(q, 100) || differenceFrom(q, 100)) && twoDigits(q.numbers[0]) &&
                    wholeTens(q.numbers[1]);
         },
         99, 100},
        {u"二年级上册", u"两位数加两位数（不进位）",
         [](const Question& q) {
             return plus(q) && twoDigits(q.numbers[0]) && twoDigits(q.numbers[1]) &&
                    !carries(q.numbers[0], q.numbers[1]);
         },
         99, 99},
        {u"二年级上册", u"两位数加两位数（进位）",
         [](const Question& q) {
             return sumUpTo(q, 100) && twoDigits(q.numbers[0]) && twoDigits(q.numbers[1]) &&
                    carries(q.numbers[0], q.numbers[1]);
         },
         99, 99},
        {u"二年级上册", u"两位数减两位数（不退位）",
         [](const Question& q) {
             return differenceFrom(q, 99) && twoDigits(q.numbers[1]) &&
                    !borrows(q.numbers[0], q.numbers[1]);
         },
         99, 99},
        {u"二年级上册", u"两位数减两位数（退位）",
         [](const Question& q) {
             return differenceFrom(q, 99) && twoDigits(q.numbers[1]) &&
                    borrows(q.numbers[0], q.numbers[1]);
         },
         99, 99},
        {u"二年级上册", u"100以内进位加法",
         [](const Question& q) { return sumUpTo(q, 100) && carries(q.numbers[0], q.numbers[1]); },
         100, 100},
        {u"二年级上册", u"100以内退位减法",
         [](const Question& q) {
             return differenceFrom(q, 100) && borrows(q.numbers[0], q.numbers[1]);
         },
         100, 100},
        {u"二年级上册", u"100以内连加连减",
         [](const Question& q) {
             return threeNumbers(q, {O::Plus, O::Minus}) && q.brackets == Brackets::None;
         }},
        {u"二年级上册", u"2～6的乘法口诀",
         [](const Question& q) {
             return times(q) && in(q.numbers[0], 2, 6) && in(q.numbers[1], 2, 6);
         },
         9, 9},
        {u"二年级上册", u"7～9的乘法口诀",
         [](const Question& q) {
             return times(q) && in(q.numbers[0], 2, 9) && in(q.numbers[1], 2, 9) &&
                    std::max(q.numbers[0], q.numbers[1]) >= 7;
         },
         9, 9},
        {u"二年级上册", u"表内乘法",
         [](const Question& q) {
             return times(q) && in(q.numbers[0], 2, 9) && in(q.numbers[1], 2, 9);
         },
         9, 9},
        {u"二年级下册", u"表内除法",
         [](const Question& q) {
             return divide(q) && in(q.numbers[1], 2, 9) && q.numbers[0] % q.numbers[1] == 0 &&
                    in(q.numbers[0] / q.numbers[1], 1, 9);
         },
         81, 9},
        {u"二年级下册", u"有余数除法",
         [](const Question& q) {
             return divide(q) && in(q.numbers[1], 2, 9) && q.numbers[0] <= 89 &&
                    in(q.numbers[0] / q.numbers[1], 1, 9) && q.numbers[0] % q.numbers[1] != 0;
         },
         89, 9},
        {u"二年级下册", u"两步混合运算",
         [](const Question& q) {
             return threeNumbers(q, AllSigns) && q.brackets == Brackets::None;
         }},
        {u"二年级下册", u"带括号的混合运算",
         [](const Question& q) {
             return threeNumbers(q, AllSigns) && q.brackets != Brackets::None && bracketsNeeded(q);
         }},
        {u"二年级下册", u"整百整千数加减",
         [](const Question& q) {
             return (sumUpTo(q, 10000) || differenceFrom(q, 10000)) &&
                    wholeHundreds(q.numbers[0]) && wholeHundreds(q.numbers[1]);
         },
         10000, 10000, 100},
        {u"三年级上册", u"几百几十加减几百几十",
         [](const Question& q) {
             return (plus(q) || differenceFrom(q, 1000)) && hundredsAndTens(q.numbers[0]) &&
                    hundredsAndTens(q.numbers[1]);
         },
         1000, 1000, 10},
        {u"三年级上册", u"整十数乘一位数",
         [](const Question& q) {
             return times(q) && wholeTens(q.numbers[0]) && q.numbers[0] <= 90 &&
                    in(q.numbers[1], 2, 9);
         },
         90, 9},
        {u"三年级上册", u"整百数乘一位数",
         [](const Question& q) {
             return times(q) && wholeHundreds(q.numbers[0]) && q.numbers[0] <= 900 &&
                    in(q.numbers[1], 2, 9);
         },
         900, 9},
        {u"三年级上册", u"两位数乘一位数",
         [](const Question& q) {
             return times(q) && twoDigits(q.numbers[0]) && in(q.numbers[1], 2, 9);
         },
         99, 9},
        {u"三年级下册", u"整十数除以一位数",
         [](const Question& q) {
             return divide(q) && wholeTens(q.numbers[0]) && q.numbers[0] <= 90 &&
                    in(q.numbers[1], 2, 9) && q.numbers[0] % q.numbers[1] == 0;
         },
         90, 9},
        {u"三年级下册", u"整百数除以一位数",
         [](const Question& q) {
             return divide(q) && wholeHundreds(q.numbers[0]) && q.numbers[0] <= 900 &&
                    in(q.numbers[1], 2, 9) && q.numbers[0] % q.numbers[1] == 0;
         },
         900, 9},
        {u"三年级下册", u"整十数乘整十数",
         [](const Question& q) {
             return times(q) && wholeTens(q.numbers[0]) && wholeTens(q.numbers[1]) &&
                    q.numbers[0] <= 90 && q.numbers[1] <= 90;
         },
         90, 90, 10},
        {u"四年级上册", u"除数是整十数的除法",
         [](const Question& q) {
             return divide(q) && wholeTens(q.numbers[1]) && q.numbers[1] <= 90 &&
                    in(q.numbers[0], q.numbers[1], 400) && q.numbers[0] % q.numbers[1] == 0;
         },
         400, 90},
    };
    return rows;
}

// The questions a two-number promise allows, tried one by one.
qint64 allowedCount(const Row& row) {
    qint64 count = 0;
    for (qint64 a = 0; a <= row.firstTop; a += row.step)
        for (qint64 b = 0; b <= row.secondTop; b += row.step)
            for (const Operator op : AllSigns)
                if (row.promise(twoNumbers(a, op, b))) ++count;
    return count;
}

Question whole(Question q) {
    q.missing = -1;
    return q;
}

} // namespace

class PresetsTest final : public QObject {
    Q_OBJECT

private slots:
    void everyPresetKeepsItsPromise_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < promises().size(); ++i)
            QTest::newRow(qPrintable(QString::fromUtf16(promises()[i].name))) << i;
    }

    void everyPresetKeepsItsPromise() {
        QFETCH(int, row);
        const Row& promise = promises()[row];
        const QString name = QString::fromUtf16(promise.name);
        const auto place = presetNamed(name);
        QVERIFY2(place, qPrintable(name));
        const Preset& preset = presets()[*place];
        QCOMPARE(preset.term, QString::fromUtf16(promise.term));

        // The questions the promise allows: counted by trying, they are the recipe's own.
        const qint64 room = promise.firstTop > 0 ? allowedCount(promise)
                                                 : qint64(questionCount(preset.recipe).value_or(0));
        if (promise.firstTop > 0 && !preset.recipe.options.blank)
            QCOMPARE(questionCount(preset.recipe), std::optional(quint64(room)));
        QVERIFY(room > 0);
        const int most = room >= 50 ? 1 : int((50 + room - 1) / room);

        for (quint64 seed = 1; seed <= 20; ++seed) {
            const SheetMaking made = makePresetSheet(*place, seed * 7919);
            QVERIFY2(made.sheet, qPrintable(made.problem));
            const Sheet& sheet = *made.sheet;
            std::map<QString, int> times;
            QString before;
            for (const Question& q : sheet.questions) {
                const QString key = keyText(whole(q));
                QVERIFY2(promise.promise(q), qPrintable(keyText(q)));
                QVERIFY2(!hasTrivialStep(whole(q)), qPrintable(keyText(q)));
                QVERIFY2(key != before, qPrintable(keyText(q)));
                before = key;
                QVERIFY2(++times[key] <= most, qPrintable(keyText(q)));
            }
            const CodeReading again = readSheetCode(sheetCode(sheet));
            QVERIFY2(again.sheet, qPrintable(again.error));
            QCOMPARE(*again.sheet, sheet);
        }
    }

    // Every preset offered is in the table above, under its term, so none goes unchecked; the
    // terms come in a pupil's order.
    void everyOfferedPresetIsChecked() {
        QStringList checked;
        for (const Row& row : promises())
            checked << QString::fromUtf16(row.name);
        QStringList offered;
        for (const Term& term : presetsByTerm())
            for (const int p : term.presets)
                offered << presets()[p].name;
        QCOMPARE(offered, checked);
    }
};

QTEST_GUILESS_MAIN(PresetsTest)
#include "tst_presets.moc"
