#include "generate/core/sheet_code.h"

#include "app/core/echo_text.h"
#include "app/core/operation_mode.h"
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

} // namespace

std::optional<Sheet> newSheet(OperationMode mode, const RangeReadings& range, quint64 seed) {
    if (!rangeIsValid(range)) return std::nullopt;
    return Sheet{mode, range.maxInt, range.minInt, seed % SeedCount};
}

QuestionTexts sheetQuestions(const Sheet& sheet) {
    const auto random = makeSeededRandom(sheet.seed);
    return generateQuestions(sheet.mode, wholeRange(sheet.max, sheet.min), *random)
        .value_or(QuestionTexts{});
}

QString sheetCode(const Sheet& sheet) {
    const QString decimal = codeIn(sheet, 10);
    return decimal.size() <= LongestCode ? decimal : codeIn(sheet, 36);
}

QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds) {
    const auto fingerprint = [](const Sheet& sheet) {
        const QuestionTexts texts = sheetQuestions(sheet);
        QStringList all(texts.operands.begin(), texts.operands.end());
        all.append(QStringList(texts.operators.begin(), texts.operators.end()));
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
    if (typed.size() > LongestCode || !alphabet.match(typed).hasMatch()) return unreadable();
    const QString text = typed.toUpper();
    const QStringList fields = text.split(u'.');
    if (fields.size() != 4 || fields[0].size() != 1) return unreadable();

    const QChar modeMark = fields[0][0];
    int mode = modeMark.unicode() - u'1';
    int base = 10;
    if (mode < 0 || mode >= ModeCount) {
        mode = modeMark.unicode() - u'A';
        base = 36;
    }
    static const QRegularExpression seedDigits(QStringLiteral("^[0-9A-Z]{1,7}$"));
    const auto max = readValue(fields[1], base);
    const auto min = readValue(fields[2], base);
    if (mode < 0 || mode >= ModeCount || !max || !min || !seedDigits.match(fields[3]).hasMatch())
        return unreadable();

    const auto sheet =
        newSheet(OperationMode(mode), wholeRange(*max, *min), fields[3].toULongLong(nullptr, 36));
    if (!sheet)
        return {std::nullopt, QStringLiteral("卷号“%1”中的范围无效：最大值须至少为 1，且大于最小值")
                                  .arg(echoText(code.trimmed()))};
    return {sheet, QString()};
}
