#include "generate/core/sheet_code.h"

#include "base/core/echo_text.h"
#include "base/core/operation_mode.h"
#include "base/core/range_rules.h"
#include "generate/core/option_table.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int SeedDigits = 7;

// The codes printed before the check character: at most this long, read without a check.
constexpr int LongestUncheckedCode = LongestCode - 1 - CheckLength;
constexpr int LongestUncheckedFormCode = LongestFormCode - 1 - CheckLength;

// The check character, one of 0-9 and A-Z. A weighted sum modulo a prime (ISO 7064 MOD 37-2,
// or modulo 41 for all 38 characters) needs 37 or 41 check symbols, and ISO 7064 MOD 37,36
// misses one adjacent swap in about 630, so the check is the same kind of equation over a group
// of exactly 36 elements that allows one (Gumm's check-digit systems): G = Z2×Z2 × Z9, character v
// as (v / 9 as a vector over GF(2), v % 9), and phi(q, r) = (ωq, 2r) with ω a generator of
// GF(4)'s multiplicative group. A code is right when fold(c0 … cn) = phi(fold(c0 … cn-1)) + cn
// is 0, the last character being the check. Both phi and phi - 1 (q -> ω²q, r -> r) are
// bijections, so one changed character changes the fold, and so does swapping two different
// neighbours: the fold changes by a power of phi applied to (phi - 1)(a - b).
// "." and "-" count as "0": a dot put in or taken out changes the number of fields, and a dot,
// minus or zero swapped or exchanged with one another leaves a field empty, with a sign or a
// zero in front, or a seed of the wrong length: nothing a printed code has, so the reader
// refuses it as the printer would never have written it.
constexpr int CheckSymbols = 36;

int checkValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'Z') return u - u'A' + 10;
    return 0;
}

int add(int a, int b) {
    return 9 * ((a / 9) ^ (b / 9)) + (a % 9 + b % 9) % 9;
}

int phi(int a) {
    const int q = a / 9; // bits b1 b0: b0 + b1·ω; ω·(b0 + b1·ω) = b1 + (b0 + b1)·ω
    const int times = (q >> 1) | (((q ^ (q >> 1)) & 1) << 1);
    return 9 * times + 2 * (a % 9) % 9;
}

int fold(QStringView text) {
    int sum = 0;
    for (const QChar c : text)
        sum = add(phi(sum), checkValue(c));
    return sum;
}

QChar checkCharacter(QStringView body) {
    const int rest = phi(fold(body)); // the check is its negative: same q, 9 - r
    const int value = 9 * (rest / 9) + (9 - rest % 9) % 9;
    Q_ASSERT(value < CheckSymbols);
    return QChar(value < 10 ? u'0' + value : u'A' + value - 10);
}

// The second check, on every code written since: two characters, 36·c1 + c2 = v below the prime
// 1291, and a code is right when v + Σ value(character i) · 3^(i+1) over the body is 0 modulo
// 1291, "." and the body's "-" counting 36 and 37. Every weight is a different power of 3, a
// generator of the group modulo 1291, and none of them 1 or 36, the weights of c2 and c1 (those
// are 3^1290 and 3^1158, far past any code). So a changed character changes the sum (its change
// is a weight times a difference below 1291, a prime); so does a swap of two characters at any
// distance (two weights differ), a twin "aa" -> "bb" at any distance (3^d is never -1 before
// d = 645) and a swap of a check character with another. A character put in or left out moves
// every later one to another weight, which a right sum meets about once in 1291; most such codes
// have a field of the wrong length anyway, and are refused before the sum is looked at.
constexpr int CheckPrime = 1291;
constexpr int CheckBase = 3;

int strongValue(QChar c) {
    if (c == u'.') return 36;
    if (c == u'-') return 37;
    return checkValue(c);
}

int strongSum(QStringView body) {
    int sum = 0;
    int weight = 1;
    for (const QChar c : body) {
        weight = weight * CheckBase % CheckPrime;
        sum = (sum + strongValue(c) * weight) % CheckPrime;
    }
    return sum;
}

QChar digit36(int value) {
    return QChar(value < 10 ? u'0' + value : u'A' + value - 10);
}

QString strongCheck(QStringView body) {
    const int value = (CheckPrime - strongSum(body)) % CheckPrime;
    return QString(digit36(value / 36)) + digit36(value % 36);
}

bool strongCheckHolds(QStringView body, QStringView check) {
    const int value = 36 * checkValue(check[0]) + checkValue(check[1]);
    return value < CheckPrime && (strongSum(body) + value) % CheckPrime == 0;
}

// How a code is checked: by the one character of the first checked codes, or by the two of the
// codes written since.
enum class Check { One, Two };

QString withCheck(const QString& body, Check check = Check::Two) {
    return body + u'-' + (check == Check::One ? QString(checkCharacter(body)) : strongCheck(body));
}

QString digitsIn(qint64 value, int base) {
    return QString::number(value, base).toUpper();
}

QString codeIn(const Sheet& sheet, int base) {
    const Recipe& r = sheet.recipe;
    const QChar mode = base == 10 ? QChar(u'1' + int(r.mode)) : QChar(u'A' + int(r.mode));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mode)
        .arg(digitsIn(r.max, base), digitsIn(r.min, base))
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

// The options as one number, each option's value in its bits, in the option table's order: in
// at least three base-36 digits, which held every option the first codes knew.
constexpr int OptionDigits = 3;
constexpr int MostOptionDigits = 12; // 62 bits
constexpr int MostOptionBits = 62;

quint64 optionBits(const FormOptions& options) {
    quint64 bits = 0;
    int at = 0;
    for (const OptionRow& row : optionTable()) {
        if (row.codeBits > 0) bits |= quint64(row.get(options)) << at;
        at += row.codeBits;
    }
    return bits;
}

int optionBitCount() {
    int count = 0;
    for (const OptionRow& row : optionTable())
        count += row.codeBits;
    return count;
}

std::optional<FormOptions> optionsOf(quint64 bits) {
    Q_ASSERT(optionBitCount() <= MostOptionBits);
    if (bits >> optionBitCount()) return std::nullopt;
    FormOptions options;
    int at = 0;
    for (const OptionRow& row : optionTable()) {
        if (row.codeBits == 0) continue; // written in a field of their own
        const quint32 value = quint32((bits >> at) & ((quint64(1) << row.codeBits) - 1));
        if (value >= row.valueCount) return std::nullopt;
        row.set(options, value);
        at += row.codeBits;
    }
    return options;
}

QString seedText(quint64 seed) {
    return digitsIn(qint64(seed), 36).rightJustified(SeedDigits, u'0');
}

// The letter of the first mode in a code with options: G for the draws of the first codes with
// options, Q for those since a round of distinct questions was spaced and brackets had to matter.
char16_t modeLetters(DrawRules draws) {
    return draws == DrawRules::Spaced ? u'Q' : u'G';
}

// A recipe of decimals or fractions has "O" before its mode letter, then the numbers' style
// and size in two base-36 digits: "OD02" (up to two decimal places), "OS0A" (fractions of one
// denominator a question, up to 10), "OA0C" (any denominators up to 12). No code before them
// begins with "O", and their field of options is as full as ever.
constexpr QChar NumbersMark = u'O';
constexpr char16_t StyleLetters[] = {0, u'D', u'S', u'A'};
const QString NumbersPattern = QStringLiteral("O[DSA][0-9A-Z]{2}");

QString numbersField(const NumberRecipe& numbers) {
    if (numbers.style == NumberStyle::Whole) return QString();
    return QString(NumbersMark) + QChar(StyleLetters[int(numbers.style)]) +
           digitsIn(numbers.size, 36).rightJustified(2, u'0');
}

NumberRecipe numbersOf(QStringView field) {
    NumberRecipe numbers;
    for (int style = 1; style < 4; ++style)
        if (field[1] == QChar(StyleLetters[style])) numbers.style = NumberStyle(style);
    numbers.size = field.mid(2).toInt(nullptr, 36);
    return numbers;
}

// A recipe with options as its code writes it, without the seed: "Q00H.K.0", "OD02Q00H.K.0".
QString formRecipe(const Recipe& r, DrawRules draws) {
    return QStringLiteral("%1%2%3.%4.%5")
        .arg(numbersField(r.options.numbers))
        .arg(QChar(modeLetters(draws) + int(r.mode)))
        .arg(digitsIn(optionBits(r.options), 36).rightJustified(OptionDigits, u'0'))
        .arg(digitsIn(r.max, 36), digitsIn(r.min, 36));
}

QString formCode(const Sheet& sheet) {
    if (sheet.preset >= 0)
        return QStringLiteral("P%1.%2").arg(digitsIn(sheet.preset, 36), seedText(sheet.seed));
    return formRecipe(sheet.recipe, sheet.draws) + u'.' + seedText(sheet.seed);
}

// A sheet of several parts: "X", "S" when shuffled, then each part as its count in two digits
// and its preset's place ("20PG") or its recipe ("20Q00H.K.0"), then the seed. Every part is
// drawn by the newest rules; rules that change how parts are drawn need a letter of their own.
QString partCode(const SheetPart& part) {
    const QString count = QString::number(part.count).rightJustified(2, u'0');
    if (part.preset >= 0) return count + u'P' + digitsIn(part.preset, 36);
    return count + formRecipe(part.recipe, NewestDraws);
}

QString mixedRecipe(const QList<SheetPart>& parts, bool shuffled) {
    QStringList fields;
    for (const SheetPart& part : parts)
        fields << partCode(part);
    return (shuffled ? QStringLiteral("XS") : QStringLiteral("X")) + fields.join(u'.');
}

// A sheet set out as 竖式 has Y before its code, one written across for 列竖式 Z, and the check
// is over the whole: no code before them begins with either letter.
constexpr char16_t LayoutMarks[] = {0, u'Y', u'Z'};

std::optional<SheetLayout> layoutMarked(QChar first) {
    for (int layout = 1; layout < 3; ++layout)
        if (first == LayoutMarks[layout]) return SheetLayout(layout);
    return std::nullopt;
}

// A practice sheet's code keeps its one check character: it reads only in the record that made
// it, which holds the seed a mistyped code would also have to name.
QString practiceCode(qint64 practice, quint64 seed) {
    return withCheck(u'N' + digitsIn(practice, 36) + u'.' + seedText(seed), Check::One);
}

// The code of a sheet, checked as asked.
QString printedCode(const Sheet& sheet, Check check) {
    if (sheet.practice > 0) return practiceCode(sheet.practice, sheet.seed);
    // A sheet of the original draws keeps the code it was printed with, without a check.
    const auto printed = [&sheet, check](const QString& code) {
        if (sheet.layout != SheetLayout::AsPresented)
            return withCheck(LayoutMarks[int(sheet.layout)] + code, check);
        return sheet.draws == DrawRules::Original ? code : withCheck(code, check);
    };
    if (!sheet.parts.isEmpty())
        return printed(mixedRecipe(sheet.parts, sheet.shuffled) + u'.' + seedText(sheet.seed));
    // The short codes know only the sheets that came before form options and three numbers.
    if (!isClassicSheet(sheet)) return printed(formCode(sheet));
    const QString decimal = codeIn(sheet, 10);
    return printed(decimal.size() <= LongestUncheckedCode ? decimal : codeIn(sheet, 36));
}

} // namespace

QString sheetCode(const Sheet& sheet) {
    return printedCode(sheet, Check::Two);
}

namespace {

CodeReading readFormCode(const QString& code, const QStringList& fields, DrawRules draws) {
    const QString shown = echoText(code.trimmed());
    const auto failed = [&](const QString& reason) {
        return CodeReading{std::nullopt, QStringLiteral("卷号“%1”%2").arg(shown, reason)};
    };
    const QString unreadable =
        QStringLiteral("无法识别：带题型的卷号形如 Q00H.K.0.0K3F9QZ-AQ 或 PG.0K3F9QZ-78");
    static const QRegularExpression seedDigits(QStringLiteral("^[0-9A-Z]{1,7}$"));
    if (!seedDigits.match(fields.last()).hasMatch()) return failed(unreadable);
    const quint64 seed = fields.last().toULongLong(nullptr, 36);

    if (fields[0][0] == u'P') {
        static const QRegularExpression place(QStringLiteral("^P[0-9A-Z]{1,2}$"));
        if (fields.size() != 2 || !place.match(fields[0]).hasMatch()) return failed(unreadable);
        const int preset = fields[0].mid(1).toInt(nullptr, 36);
        // A preset added after the check character was never printed without it.
        if (preset >= presets().size() ||
            (draws == DrawRules::Original && presets()[preset].draws != DrawRules::Original))
            return failed(QStringLiteral("中的常用题型无法识别。"));
        const SheetMaking made = makePresetSheet(preset, seed, draws);
        if (!made.sheet) return failed(QStringLiteral("：") + made.problem);
        return {made.sheet, QString()};
    }

    static const QRegularExpression head(QStringLiteral("^(%1)?([G-MQ-W])([0-9A-Z]{%2,%3})$")
                                             .arg(NumbersPattern)
                                             .arg(OptionDigits)
                                             .arg(MostOptionDigits));
    const QRegularExpressionMatch match = head.match(fields[0]);
    if (fields.size() != 4 || !match.hasMatch()) return failed(unreadable);
    const QChar letter = match.captured(2)[0];
    // Q … W came with the check character, and decimals and fractions after it: an old code never
    // has them.
    if (letter >= modeLetters(DrawRules::Spaced) || match.hasCaptured(1)) {
        if (draws == DrawRules::Original || letter < modeLetters(DrawRules::Spaced))
            return failed(unreadable);
        draws = DrawRules::Spaced;
    }
    const int mode = letter.unicode() - modeLetters(draws);
    const auto max = readValue(fields[1], 36);
    const auto min = readValue(fields[2], 36);
    if (mode >= ModeCount || !max || !min) return failed(unreadable);
    auto options = optionsOf(match.captured(3).toULongLong(nullptr, 36));
    if (!options) return failed(QStringLiteral("中有无法识别的选项。"));
    if (match.hasCaptured(1)) options->numbers = numbersOf(match.captured(1));
    const SheetMaking made = makeSheet({OperationMode(mode), *max, *min, *options}, seed, draws);
    if (!made.sheet) return failed(QStringLiteral("：") + made.problem);
    return {made.sheet, QString()};
}

CodeReading unreadableCode(const QString& code) {
    return {std::nullopt, QStringLiteral("无法识别卷号“%1”：卷号形如 5.100.9.0K3F9QZ-AU，"
                                         "由数字、字母、点和减号组成，最多 %2 个字符")
                              .arg(echoText(code.trimmed()))
                              .arg(LongestCode)};
}

// A code as printed before the check character, or a checked code's part before its "-". The
// first codes' three-number sheets were drawn by the original rules.
CodeReading readUnchecked(const QString& code, const QString& text, DrawRules draws) {
    if (text.size() > LongestUncheckedFormCode) return unreadableCode(code);
    const QStringList fields = text.split(u'.');
    if (!fields[0].isEmpty() && (fields[0][0] == u'P' || fields[0][0] == NumbersMark ||
                                 (fields[0][0] >= u'G' && fields[0][0] <= u'M') ||
                                 (fields[0][0] >= u'Q' && fields[0][0] <= u'W')))
        return readFormCode(code, fields, draws);
    if (text.size() > LongestUncheckedCode) return unreadableCode(code);
    if (fields.size() != 4 || fields[0].size() != 1) return unreadableCode(code);

    const QChar modeMark = fields[0][0];
    int mode = modeMark.unicode() - u'1';
    int base = 10;
    if (mode < 0 || mode >= TwoNumberModeCount) {
        mode = modeMark.unicode() - u'A';
        base = 36;
    }
    static const QRegularExpression seedDigits(QStringLiteral("^[0-9A-Z]{1,7}$"));
    const auto max = readValue(fields[1], base);
    const auto min = readValue(fields[2], base);
    if (mode < 0 || mode >= TwoNumberModeCount || !max || !min ||
        !seedDigits.match(fields[3]).hasMatch())
        return unreadableCode(code);

    const SheetMaking made =
        makeSheet({OperationMode(mode), *max, *min, {}}, fields[3].toULongLong(nullptr, 36));
    if (!made.sheet)
        return {std::nullopt, QStringLiteral("卷号“%1”中的范围无效：最大值须至少为 1，且大于最小值")
                                  .arg(echoText(code.trimmed()))};
    return {made.sheet, QString()};
}

// The parts of a sheet of several parts, from the fields after "X" or "XS" and before the seed.
std::optional<QList<SheetPart>> readParts(const QStringList& fields) {
    static const QRegularExpression head(
        QStringLiteral("^([0-9]{2})(?:P([0-9A-Z]{1,2})|([Q-W])([0-9A-Z]{%1,%2})|(%3)([Q-W])([0-9A-"
                       "Z]{%1,%2}))$")
            .arg(OptionDigits)
            .arg(MostOptionDigits)
            .arg(NumbersPattern));
    QList<SheetPart> parts;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QRegularExpressionMatch match = head.match(fields[i]);
        if (!match.hasMatch() || parts.size() == MaxParts) return std::nullopt;
        SheetPart part;
        part.count = match.captured(1).toInt();
        if (match.hasCaptured(2)) {
            part.preset = match.captured(2).toInt(nullptr, 36);
            if (part.preset >= presets().size()) return std::nullopt;
            part.recipe = presets()[part.preset].recipe;
        } else {
            // The recipe's mode letter and options, after its numbers' field if it has one.
            const int at = match.hasCaptured(5) ? 6 : 3;
            const int mode = match.captured(at)[0].unicode() - modeLetters(NewestDraws);
            auto options = optionsOf(match.captured(at + 1).toULongLong(nullptr, 36));
            if (options && match.hasCaptured(5)) options->numbers = numbersOf(match.captured(5));
            if (i + 2 >= fields.size() || mode >= ModeCount || !options) return std::nullopt;
            const auto max = readValue(fields[i + 1], 36);
            const auto min = readValue(fields[i + 2], 36);
            if (!max || !min) return std::nullopt;
            part.recipe = {OperationMode(mode), *max, *min, *options};
            i += 2;
        }
        parts << part;
    }
    return parts;
}

CodeReading readMixedCode(const QString& code, const QString& body) {
    const QString shown = echoText(code.trimmed());
    const bool shuffled = body.startsWith(QStringLiteral("XS"));
    QStringList fields = body.mid(shuffled ? 2 : 1).split(u'.');
    const QString seed = fields.takeLast();
    const std::optional<QList<SheetPart>> parts = readParts(fields);
    if (!parts)
        return {std::nullopt, QStringLiteral("卷号“%1”无法识别：组卷的卷号形如 "
                                             "X20PJ.20PL.10P11.KOUII9P-VA")
                                  .arg(shown)};
    const SheetMaking made = makeMixedSheet(*parts, shuffled, seed.toULongLong(nullptr, 36));
    if (!made.sheet) return {std::nullopt, QStringLiteral("卷号“%1”：%2").arg(shown, made.problem)};
    return {made.sheet, QString()};
}

CodeReading readChecked(const QString& code, const QString& text) {
    const auto mistyped = [&code] {
        return CodeReading{std::nullopt,
                           QStringLiteral("卷号有误：“%1”不是印出的卷号，可能有字符输错或前后颠倒，"
                                          "请对照练习卷重新输入")
                               .arg(echoText(code.trimmed()))};
    };
    static const QRegularExpression layout(
        QStringLiteral("\\.[0-9A-Z]{%1}-[0-9A-Z]{1,%2}$").arg(SeedDigits).arg(CheckLength));
    if (!layout.match(text).hasMatch()) return mistyped();
    const qsizetype dash = text.lastIndexOf(u'-');
    const QString body = text.left(dash);
    const QStringView check = QStringView(text).mid(dash + 1);
    const Check kind = check.size() == 1 ? Check::One : Check::Two;
    if (kind == Check::One ? checkCharacter(body) != check[0] : !strongCheckHolds(body, check))
        return mistyped();
    if (body.startsWith(u'N')) {
        if (!readPracticeCode(text)) return mistyped();
        return {std::nullopt,
                QStringLiteral("卷号“%1”是一张错题练习卷：它的题目只记在出卷那台电脑的学习记录里，"
                               "在这里找不到")
                    .arg(echoText(code.trimmed()))};
    }
    const std::optional<SheetLayout> laidOut = layoutMarked(body.front());
    const QString inner = laidOut ? body.mid(1) : body;
    CodeReading reading = inner.startsWith(u'X') ? readMixedCode(code, inner)
                                                 : readUnchecked(code, inner, DrawRules::Counted);
    if (!reading.sheet) return {std::nullopt, QStringLiteral("卷号有误：") + reading.error};
    if (laidOut) {
        if (const QString problem = layoutProblem(*reading.sheet, *laidOut); !problem.isEmpty())
            return {std::nullopt, QStringLiteral("卷号有误：") + problem};
        reading.sheet->layout = *laidOut;
    }
    // "." and "-" count as "0" in the check, so a text the printer never writes (a zero in front,
    // a dot moved past a zero) can pass it; only the code as printed is read.
    if (printedCode(*reading.sheet, kind) != text) return mistyped();
    return reading;
}

} // namespace

QString recipeCode(const SheetRecipe& recipe) {
    if (recipe.parts.size() != 1) return mixedRecipe(recipe.parts, recipe.shuffled);
    const SheetPart& only = recipe.parts.first();
    if (only.preset >= 0) return u'P' + digitsIn(only.preset, 36);
    return formRecipe(only.recipe, NewestDraws);
}

std::optional<SheetRecipe> readRecipeCode(const QString& text) {
    static const QRegularExpression alphabet(
        QStringLiteral("^[0-9A-Z.\\-]{1,%1}$").arg(LongestMixedCode));
    if (!alphabet.match(text).hasMatch()) return std::nullopt;
    SheetRecipe recipe;
    if (text.startsWith(u'X')) {
        recipe.shuffled = text.startsWith(QStringLiteral("XS"));
        const auto parts = readParts(text.mid(recipe.shuffled ? 2 : 1).split(u'.'));
        if (!parts) return std::nullopt;
        recipe.parts = *parts;
    } else {
        // One part of all 50 questions, read as the part of a sheet of several parts.
        const auto parts = readParts(QStringLiteral("50%1").arg(text).split(u'.'));
        if (!parts || parts->size() != 1) return std::nullopt;
        recipe.parts = *parts;
    }
    // Only what the writer writes, and what makes a sheet.
    if (recipeCode(recipe) != text || !makeSheetOf(recipe, 0).sheet) return std::nullopt;
    return recipe;
}

std::optional<PracticeCode> readPracticeCode(const QString& code) {
    static const QRegularExpression layout(
        QStringLiteral("^N([1-9A-Z][0-9A-Z]{0,11})\\.([0-9A-Z]{%1})-[0-9A-Z]$").arg(SeedDigits));
    const QString text = code.trimmed().toUpper();
    const QRegularExpressionMatch match = layout.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const PracticeCode read{match.captured(1).toLongLong(nullptr, 36),
                            match.captured(2).toULongLong(nullptr, 36)};
    // Only the code as printed, its check character right.
    if (read.practice <= 0 || practiceCode(read.practice, read.seed) != text) return std::nullopt;
    return read;
}

CodeReading readSheetCode(const QString& code) {
    // The characters are checked before the case is folded: some letters outside ASCII ("ſ",
    // "ß", "ı") have ASCII capitals and would otherwise be read as another code.
    const QString typed = code.trimmed();
    static const QRegularExpression alphabet(QStringLiteral("^[0-9A-Za-z.\\-]+$"));
    const int mark = typed.isEmpty() || !layoutMarked(typed.front().toUpper()) ? 0 : 1;
    const bool mixed = typed.size() > mark && typed[mark].toUpper() == u'X';
    if (typed.size() > (mixed ? LongestMixedCode : LongestFormCode) + mark ||
        !alphabet.match(typed).hasMatch())
        return unreadableCode(code);
    const QString text = typed.toUpper();
    // Only a checked code has a "-" after its last ".": an old code's last field is its seed.
    const qsizetype dash = text.lastIndexOf(u'-');
    if (dash < 0 || dash < text.lastIndexOf(u'.'))
        return readUnchecked(code, text, DrawRules::Original);
    return readChecked(code, text);
}
