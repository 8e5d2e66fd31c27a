#include "generate/core/sheet_code.h"

#include "app/core/echo_text.h"
#include "app/core/operation_mode.h"
#include "generate/core/presets.h"
#include "generate/core/random_source.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

constexpr int SeedDigits = 7;
// New seeds tried for a sheet whose questions repeat an earlier sheet's; a range so narrow that
// they all fail allows only a few different sheets.
constexpr int RepeatTries = 20;

RangeReadings wholeRange(qint64 max, qint64 min) {
    return {max, min, double(max), double(min)};
}

QString digitsIn(qint64 value, int base) {
    return QString::number(value, base).toUpper();
}

QString codeIn(const Sheet& sheet, int base) {
    const QChar mode = base == 10 ? QChar(u'1' + int(sheet.mode)) : QChar(u'A' + int(sheet.mode));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mode)
        .arg(digitsIn(sheet.max, base), digitsIn(sheet.min, base))
        .arg(digitsIn(qint64(sheet.seed), 36), SeedDigits, QChar(u'0'));
}

// An optional "-" and at least one digit of the base; nothing beyond 32 bits.
std::optional<qint64> readValue(const QString& text, int base) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,10}$"));
    static const QRegularExpression base36(QStringLiteral("^-?[0-9A-Z]{1,7}$"));
    if (!(base == 10 ? decimal : base36).match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    if (!ok || !fitsIn32Bits(double(value))) return std::nullopt;
    return value;
}

// The options as one number, a few bits each, in three base-36 digits.
constexpr int OptionDigits = 3;
constexpr int ColumnRuleBits = 2;
constexpr int OperatorBits = 4;
constexpr int OptionBits = 15;
static_assert(FormOptionCount == 10, "every option has its bits in the code");
static_assert((1 << OptionBits) <= 36 * 36 * 36);

quint32 optionBits(const FormOptions& o) {
    quint32 bits = 0;
    int at = 0;
    const auto put = [&](quint32 value, int width) {
        bits |= value << at;
        at += width;
    };
    put(quint32(o.carry), ColumnRuleBits);
    put(quint32(o.borrow), ColumnRuleBits);
    put(o.within, 1);
    put(o.remainder, 1);
    put(o.quotientBound, 1);
    put(o.blank, 1);
    put(quint32(~o.operators & AllOperators), OperatorBits); // all four are 0
    put(o.brackets, 1);
    put(o.noTrivial, 1);
    put(o.distinct, 1);
    return bits;
}

std::optional<FormOptions> optionsOf(quint32 bits) {
    if (bits >> OptionBits) return std::nullopt;
    int at = 0;
    const auto take = [&](int width) {
        const quint32 value = (bits >> at) & ((1u << width) - 1);
        at += width;
        return value;
    };
    const auto rule = [](quint32 value) -> std::optional<ColumnRule> {
        switch (value) {
        case 0:
            return ColumnRule::Any;
        case 1:
            return ColumnRule::Always;
        case 2:
            return ColumnRule::Never;
        }
        return std::nullopt;
    };
    FormOptions o;
    const auto carry = rule(take(ColumnRuleBits));
    const auto borrow = rule(take(ColumnRuleBits));
    if (!carry || !borrow) return std::nullopt;
    o.carry = *carry;
    o.borrow = *borrow;
    o.within = take(1);
    o.remainder = take(1);
    o.quotientBound = take(1);
    o.blank = take(1);
    o.operators = OperatorSet(~take(OperatorBits) & AllOperators);
    o.brackets = take(1);
    o.noTrivial = take(1);
    o.distinct = take(1);
    return o;
}

QString seedText(quint64 seed) {
    return digitsIn(qint64(seed), 36).rightJustified(SeedDigits, u'0');
}

QString formCode(const Sheet& sheet) {
    if (sheet.preset >= 0)
        return QStringLiteral("P%1.%2").arg(digitsIn(sheet.preset, 36), seedText(sheet.seed));
    return QStringLiteral("%1%2.%3.%4.%5")
        .arg(QChar(u'G' + int(sheet.mode)))
        .arg(digitsIn(optionBits(sheet.options), 36).rightJustified(OptionDigits, u'0'))
        .arg(digitsIn(sheet.max, 36), digitsIn(sheet.min, 36), seedText(sheet.seed));
}

bool hasForm(const Sheet& sheet) {
    // Three numbers always: the first codes know only the six modes of the tab strip.
    return sheet.preset >= 0 || !isPlain(recipeOf(sheet)) || int(sheet.mode) >= TabModeCount;
}

} // namespace

Recipe recipeOf(const Sheet& sheet) {
    return {sheet.mode, sheet.max, sheet.min, sheet.options};
}

std::optional<Sheet> newSheet(const Recipe& recipe, quint64 seed) {
    if (!recipeProblem(recipe).isEmpty() || !recipeIsPossible(recipe)) return std::nullopt;
    return Sheet{recipe.mode, recipe.max, recipe.min, seed % SeedCount, recipe.options};
}

std::optional<Sheet> presetSheet(int preset, quint64 seed) {
    if (preset < 0 || preset >= presets().size()) return std::nullopt;
    auto sheet = newSheet(presets()[preset].recipe, seed);
    if (sheet) sheet->preset = preset;
    return sheet;
}

SheetQuestions sheetQuestionList(const Sheet& sheet) {
    return recipeQuestions(recipeOf(sheet), sheet.seed);
}

std::optional<Sheet> newSheet(OperationMode mode, const RangeReadings& range, quint64 seed) {
    if (!rangeIsValid(range)) return std::nullopt;
    return Sheet{mode, range.maxInt, range.minInt, seed % SeedCount, {}, -1};
}

QuestionTexts sheetQuestions(const Sheet& sheet) {
    const auto random = makeSeededRandom(sheet.seed);
    return generateQuestions(sheet.mode, wholeRange(sheet.max, sheet.min), *random)
        .value_or(QuestionTexts{});
}

QString sheetCode(const Sheet& sheet) {
    if (hasForm(sheet)) return formCode(sheet);
    const QString decimal = codeIn(sheet, 10);
    return decimal.size() <= LongestCode ? decimal : codeIn(sheet, 36);
}

QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds) {
    const auto fingerprint = [](const Sheet& sheet) {
        QStringList all;
        for (const Question& question : sheetQuestionList(sheet))
            all << sheetText(question);
        return all.join(u' ');
    };
    QList<Sheet> sheets{first};
    QSet<QString> seen{fingerprint(first)};
    QSet<quint64> seedsUsed{first.seed};
    while (sheets.size() < count) {
        Sheet sheet = first;
        QString questions;
        for (int tries = 0; tries < RepeatTries; ++tries) {
            do
                sheet.seed = seeds.next() % SeedCount;
            while (seedsUsed.contains(sheet.seed));
            questions = fingerprint(sheet);
            if (!seen.contains(questions)) break;
        }
        seedsUsed.insert(sheet.seed);
        seen.insert(questions);
        sheets << sheet;
    }
    return sheets;
}

namespace {

CodeReading readFormCode(const QString& code, const QStringList& fields) {
    const QString shown = echoText(code.trimmed());
    const auto failed = [&](const QString& reason) {
        return CodeReading{std::nullopt, QStringLiteral("卷号“%1”%2").arg(shown, reason)};
    };
    const QString unreadable =
        QStringLiteral("无法识别：带题型的卷号形如 G0K1.K.0.0K3F9QZ 或 P3.0K3F9QZ");
    static const QRegularExpression seedDigits(QStringLiteral("^[0-9A-Z]{1,7}$"));
    if (!seedDigits.match(fields.last()).hasMatch()) return failed(unreadable);
    const quint64 seed = fields.last().toULongLong(nullptr, 36);

    if (fields[0][0] == u'P') {
        static const QRegularExpression place(QStringLiteral("^P[0-9A-Z]{1,2}$"));
        if (fields.size() != 2 || !place.match(fields[0]).hasMatch()) return failed(unreadable);
        const int preset = fields[0].mid(1).toInt(nullptr, 36);
        if (preset >= presets().size()) return failed(QStringLiteral("中的常用题型无法识别。"));
        const auto sheet = presetSheet(preset, seed);
        if (!sheet) return failed(QStringLiteral("：") + ImpossibleRecipe);
        return {sheet, QString()};
    }

    static const QRegularExpression head(QStringLiteral("^[G-M][0-9A-Z]{3}$"));
    if (fields.size() != 4 || !head.match(fields[0]).hasMatch()) return failed(unreadable);
    const int mode = fields[0][0].unicode() - u'G';
    const auto max = readValue(fields[1], 36);
    const auto min = readValue(fields[2], 36);
    if (mode >= ModeCount || !max || !min) return failed(unreadable);
    const auto options = optionsOf(quint32(fields[0].mid(1).toUInt(nullptr, 36)));
    if (!options) return failed(QStringLiteral("中有无法识别的选项。"));
    const Recipe recipe{OperationMode(mode), *max, *min, *options};
    if (const QString problem = recipeProblem(recipe); !problem.isEmpty())
        return failed(QStringLiteral("：") + problem);
    const auto sheet = newSheet(recipe, seed);
    if (!sheet) return failed(QStringLiteral("：") + ImpossibleRecipe);
    return {sheet, QString()};
}

} // namespace

CodeReading readSheetCode(const QString& code) {
    // The characters are checked before the case is folded: some letters outside ASCII ("ſ",
    // "ß", "ı") have ASCII capitals and would otherwise be read as another code.
    const QString typed = code.trimmed();
    const auto unreadable = [&code] {
        return CodeReading{std::nullopt,
                           QStringLiteral("无法识别卷号“%1”：卷号形如 5.100.9.0K3F9QZ，"
                                          "由数字、字母、点和减号组成，最多 %2 个字符")
                               .arg(echoText(code.trimmed()))
                               .arg(LongestCode)};
    };
    static const QRegularExpression alphabet(QStringLiteral("^[0-9A-Za-z.\\-]+$"));
    if (typed.size() > LongestFormCode || !alphabet.match(typed).hasMatch()) return unreadable();
    const QString text = typed.toUpper();
    const QStringList fields = text.split(u'.');
    if (!fields[0].isEmpty() &&
        (fields[0][0] == u'P' || (fields[0][0] >= u'G' && fields[0][0] <= u'M')))
        return readFormCode(code, fields);
    if (text.size() > LongestCode) return unreadable();
    if (fields.size() != 4 || fields[0].size() != 1) return unreadable();

    const QChar modeMark = fields[0][0];
    int mode = modeMark.unicode() - u'1';
    int base = 10;
    if (mode < 0 || mode >= TabModeCount) {
        mode = modeMark.unicode() - u'A';
        base = 36;
    }
    static const QRegularExpression seedDigits(QStringLiteral("^[0-9A-Z]{1,7}$"));
    const auto max = readValue(fields[1], base);
    const auto min = readValue(fields[2], base);
    if (mode < 0 || mode >= TabModeCount || !max || !min || !seedDigits.match(fields[3]).hasMatch())
        return unreadable();

    const auto sheet =
        newSheet(OperationMode(mode), wholeRange(*max, *min), fields[3].toULongLong(nullptr, 36));
    if (!sheet)
        return {std::nullopt, QStringLiteral("卷号“%1”中的范围无效：最大值须至少为 1，且大于最小值")
                                  .arg(echoText(code.trimmed()))};
    return {sheet, QString()};
}
