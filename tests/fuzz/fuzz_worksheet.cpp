// Fuzzes the text readings and, for any two range texts, the range gate and the questions of
// every mode. An input is the largest-value text and the smallest-value text, split at the first
// "|" (no "|": the whole input is the largest value and the smallest is empty).
//
// Properties only; how long generation takes is a benchmark figure (bench/), never a finding:
// - the readings never crash, and on ASCII text they agree with the plain reading below, also
//   when the digits, signs, point and blanks are typed in their full-width forms and when the
//   minus is the mathematical "−" or the small "﹣";
// - the whole-number reading of an answer takes exactly the plain whole numbers;
// - the gate lets through only boxes that hold numbers or nothing;
// - a range the gate lets through gives, in each mode, a worksheet of decimal integers within
//   that mode's bounds, with each slot built as its sign says;
// - the whole input read as a sheet code never crashes: a code that reads prints as at most 24
//   capitals that read back as the same sheet, and one that does not gives a one-line reason;
// - for the same range, a recipe of options chosen from the input in every mode is refused with
//   a one-line reason, or found impossible, or gives 50 questions that each keep every option
//   (carry and borrow by the column rule, sums within the range, remainders, a missing number
//   that is the one whole number fitting, no trivial operation, three numbers whose every step
//   is whole within [0, max], each number of a two-number question of its shape, factors or
//   divisor and quotient of the chosen group of the multiplication table), and its code reads
//   back as the same sheet.

#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "generate/core/option_table.h"
#include "generate/core/question_generator.h"
#include "generate/core/random_source.h"
#include "generate/core/recipe_questions.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "mark/core/answer_rule.h"
#include "shapes.h"
#include "sheets.h"
#include "steps.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "\nFINDING: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string quoted(const QString& text) {
    return '"' + text.toStdString() + '"';
}

// ---- The plain reading of ASCII text ----

struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// The space and the controls from tab to carriage return, as blanks around a number.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks around, an optional sign, digits with an optional point and fraction, at least one digit.
std::optional<Decimal> decimalOf(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    Decimal d;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    while (i < text.size() && isDigit(text[i]))
        d.whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            d.fraction += text[i++];
    }
    if (i != text.size() || d.whole.size() + d.fraction.size() == 0) return std::nullopt;
    return d;
}

double plainNumber(std::string_view text) {
    const auto d = decimalOf(text);
    if (!d) return 0.0;
    const std::string c = (d->negative ? "-" : "") + d->whole + "." + d->fraction;
    const double value = std::strtod(c.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

qint64 plainInteger(std::string_view text) {
    const auto d = decimalOf(text);
    if (!d) return 0;
    std::string_view whole = d->whole;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.size() > 19) return 0;
    using Wide = __int128; // 19 digits and a sign always fit
    Wide magnitude = 0;
    for (char c : whole)
        magnitude = magnitude * 10 + (c - '0');
    const Wide value = d->negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min())
        return 0;
    return qint64(value);
}

// The same text as a pupil typing through a Chinese input method may enter it.
QString fullWidth(std::string_view ascii) {
    QString wide;
    for (char c : ascii) {
        if (isDigit(c) || c == '+' || c == '-' || c == '.')
            wide.append(QChar(char16_t(c) + 0xFEE0));
        else if (c == ' ')
            wide.append(QChar(0x3000));
        else
            wide.append(QChar(char16_t(static_cast<unsigned char>(c))));
    }
    return wide;
}

void checkReadings(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    const double number = readNumber(text);
    const qint64 integer = readInteger(text);
    if (!std::isfinite(number)) finding("the number reading is not finite", quoted(text));

    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; });
    if (!ascii) return;
    const std::string_view plain(bytes.constData(), size_t(bytes.size()));
    const double wantNumber = plainNumber(plain);
    const qint64 wantInteger = plainInteger(plain);
    char detail[200];
    if (number != wantNumber) {
        std::snprintf(detail, sizeof detail, "read %.17g, plainly %.17g", number, wantNumber);
        finding("the number reading differs", quoted(text) + ": " + detail);
    }
    if (integer != wantInteger) {
        std::snprintf(detail, sizeof detail, "read %lld, plainly %lld", (long long)integer,
                      (long long)wantInteger);
        finding("the integer reading differs", quoted(text) + ": " + detail);
    }
    const QString wide = fullWidth(plain);
    if (readNumber(wide) != wantNumber || readInteger(wide) != wantInteger)
        finding("a full-width text reads otherwise than its ASCII form", quoted(wide));
    for (char16_t minus : {u'\u2212', u'\uFE63'}) {
        const QString other = QString::fromUtf8(bytes).replace(u'-', QChar(minus));
        if (readNumber(other) != wantNumber || readInteger(other) != wantInteger)
            finding("a text with another minus sign reads otherwise", quoted(other));
    }

    // An answer counts only as a whole number: no fraction other than zeros, inside 64 bits.
    const auto d = decimalOf(plain);
    const bool whole =
        d && std::all_of(d->fraction.begin(), d->fraction.end(), [](char c) { return c == '0'; });
    const bool fits = whole && (wantInteger != 0 || std::all_of(d->whole.begin(), d->whole.end(),
                                                                [](char c) { return c == '0'; }));
    const std::optional<qint64> answer = readWholeNumber(text);
    if (answer.has_value() != fits || (fits && *answer != wantInteger))
        finding("the whole-number reading differs", quoted(text));
}

// What a range box must hold before questions are set from it: a number, or nothing but blanks.
bool plainlyNumberOrBlank(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; });
    if (!ascii) return isNumberOrBlank(text); // the readings' own check, fuzzed above for ASCII
    const std::string_view plain(bytes.constData(), size_t(bytes.size()));
    return decimalOf(plain) || std::all_of(plain.begin(), plain.end(), isBlank);
}

// ---- Worksheets ----

struct Context {
    OperationMode mode;
    const QString& maxText;
    const QString& minText;
    const LabelTexts& sheet;
};

[[noreturn]] void badSheet(const Context& at, int slot, const char* what) {
    std::string detail = "mode " + std::to_string(int(at.mode)) + ", range " + quoted(at.maxText) +
                         " / " + quoted(at.minText);
    if (slot > 0)
        detail += ", slot " + std::to_string(slot) + ": " +
                  at.sheet.operands[size_t(2 * slot - 2)].toStdString() + " " +
                  at.sheet.operators[size_t(slot - 1)].toStdString() + " " +
                  at.sheet.operands[size_t(2 * slot - 1)].toStdString();
    finding(what, detail);
}

// A label's text as an integer, when it is the canonical decimal text of one.
std::optional<qint64> decimalInteger(const QString& text) {
    const std::string s = text.toStdString();
    std::string_view digits = s;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (negative && digits == "0") return std::nullopt;
    const qint64 value = std::stoll(std::string(digits));
    return negative ? -value : value;
}

bool within(qint64 value, qint64 low, qint64 high) {
    return value >= low && value <= high;
}

// Each mode's rules over the whole values of the range: a fraction typed into a box is dropped.
void checkSheet(const Context& at, const RangeReadings& range) {
    const qint64 low = range.minInt;
    const qint64 high = range.maxInt;
    // A draw from an empty range (divisors and multipliers with a bound below 1) gives its
    // lower end.
    const qint64 divisorMax =
        std::max<qint64>(1, at.mode == OperationMode::Division ? range.minInt : low);
    for (int q = 1; q <= 50; ++q) {
        const QString& sign = at.sheet.operators[size_t(q - 1)];
        const auto left = decimalInteger(at.sheet.operands[size_t(2 * q - 2)]);
        const auto right = decimalInteger(at.sheet.operands[size_t(2 * q - 1)]);
        if (!left || !right) badSheet(at, q, "an operand is not a decimal integer");
        const qint64 a = *left;
        const qint64 b = *right;

        const auto subtraction = [&] {
            if (!within(a, low, high)) badSheet(at, q, "a minuend outside the range");
            if (!within(b, low, a))
                badSheet(at, q, "a subtrahend below the range or above the minuend");
            if (b == a && a != low)
                badSheet(at, q, "a zero difference with room for a positive one");
        };
        // The dividend's limit is the largest value's whole part.
        const auto division = [&](double limit) {
            if (!within(b, 1, divisorMax))
                badSheet(at, q, "a divisor outside [1, largest divisor]");
            if (a % b != 0) badSheet(at, q, "a dividend that is no multiple of its divisor");
            if (a < b) badSheet(at, q, "a quotient below 1");
            if (double(a) - limit > 1e-7) badSheet(at, q, "a dividend above the largest value");
        };

        switch (at.mode) {
        case OperationMode::Addition:
            if (sign != operatorText(Operator::Plus)) badSheet(at, q, "an operator other than +");
            if (!within(a, range.minInt, range.maxInt) || !within(b, range.minInt, range.maxInt))
                badSheet(at, q, "an addend outside the range");
            break;
        case OperationMode::Subtraction:
            if (sign != operatorText(Operator::Minus)) badSheet(at, q, "an operator other than -");
            subtraction();
            break;
        case OperationMode::MixedAddSubtract:
            if (sign == operatorText(Operator::Minus)) {
                subtraction();
            } else if (sign == operatorText(Operator::Plus)) {
                if (!within(a, low, high) || !within(b, low, high))
                    badSheet(at, q, "an addend outside the range");
            } else {
                badSheet(at, q, "an operator other than + and -");
            }
            break;
        case OperationMode::Multiplication:
            if (sign != operatorText(Operator::Times)) badSheet(at, q, "an operator other than ×");
            if (!within(a, 0, high) || !within(b, 0, std::max<qint64>(0, low)))
                badSheet(at, q, "a factor outside its range");
            break;
        case OperationMode::Division:
            if (sign != operatorText(Operator::Divide)) badSheet(at, q, "an operator other than ÷");
            division(double(range.maxInt));
            break;
        case OperationMode::MixedMultiplyDivide:
            if (sign == operatorText(Operator::Divide)) {
                division(double(range.maxInt));
            } else if (sign == operatorText(Operator::Times)) {
                if (!within(a, 0, high) || !within(b, 1, divisorMax))
                    badSheet(at, q, "a factor outside its range");
            } else {
                badSheet(at, q, "an operator other than × and ÷");
            }
            break;
        case OperationMode::Combined: // not on the grid
            break;
        }
    }
}

quint64 seedOf(const QByteArray& bytes) {
    quint64 hash = 14695981039346656037ULL; // FNV-1a: the same input always draws the same way
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

void checkForms(const RangeReadings& range, quint64 seed);

void checkGeneration(const QString& maxText, const QString& minText, quint64 seed) {
    const RangeReadings range = readRange(maxText, minText);
    // The gate as documented: numbers (or nothing) in both boxes, a largest value of at least 1
    // above the smallest, both of them values a 32-bit integer can hold.
    const auto fits32 = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
    const bool wanted = plainlyNumberOrBlank(maxText) && plainlyNumberOrBlank(minText) &&
                        range.maxInt >= 1 && range.maxInt > range.minInt && fits32(range.maxNum) &&
                        fits32(range.minNum);
    if (rangeIsValid(range) != wanted)
        finding(wanted ? "the gate rejects a usable range" : "the gate lets a bad range through",
                quoted(maxText) + " / " + quoted(minText));
    if (!wanted) return;

    for (int index = 0; index < TwoNumberModeCount; ++index) {
        const auto mode = OperationMode(index);
        const auto random = makeSeededRandom(seed);
        const auto questions = generateQuestions(mode, range.maxInt, range.minInt, *random);
        if (!questions) finding("no worksheet for a valid range", "mode " + std::to_string(index));
        const LabelTexts sheet = labelTexts(*questions);
        checkSheet({mode, maxText, minText, sheet}, range);
    }
    checkForms(range, seed);
}

// ---- Form options ----

bool carries(qint64 a, qint64 b, bool subtract) {
    int carry = 0;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        const qint64 column = subtract ? a % 10 - carry - b % 10 : a % 10 + b % 10 + carry;
        carry = subtract ? column < 0 : column >= 10;
        if (carry) return true;
    }
    return false;
}

FormOptions optionsFrom(quint64 bits) {
    FormOptions o;
    const auto rule = [](quint64 v) {
        return v % 3 == 0 ? ColumnRule::Any : v % 3 == 1 ? ColumnRule::Always : ColumnRule::Never;
    };
    o.carry = rule(bits);
    o.borrow = rule(bits >> 2);
    o.within = bits >> 4 & 1;
    o.remainder = bits >> 5 & 1;
    o.quotientBound = bits >> 6 & 1;
    o.blank = bits >> 7 & 1;
    o.operators = OperatorSet(bits >> 8 & 0xF);
    o.brackets = bits >> 12 & 1;
    o.noTrivial = bits >> 13 & 1;
    o.distinct = bits >> 14 & 1;
    o.first = NumberShape((bits >> 15 & 7) % NumberShapeCount);
    o.second = NumberShape((bits >> 18 & 7) % NumberShapeCount);
    o.tables = TimesTables((bits >> 21 & 3) % 3);
    return o;
}

void badForm(const Recipe& r, const Question& q, const char* what) {
    finding(what, "mode " + std::to_string(int(r.mode)) + ", " + std::to_string(r.max) + "/" +
                      std::to_string(r.min) + ", " + recipeInWords(r).toStdString() + ": " +
                      keyText(q).toStdString());
}

void checkForms(const RangeReadings& range, quint64 seed) {
    for (int index = 0; index < ModeCount; ++index) {
        // Each mode takes the options that fit it, so most recipes pass the gate.
        FormOptions o = optionsFrom(seed >> (index * 4));
        const auto mode = OperationMode(index);
        for (const OptionRow& row : optionTable())
            if (!row.fits(mode)) row.set(o, 0);
        const Recipe r{mode, range.maxInt, range.minInt, o};
        if (isPlain(r) && index < TwoNumberModeCount) continue; // today's sheets, checked above
        const QString problem = recipeProblem(r);
        if (!problem.isEmpty()) {
            if (problem.contains(u'\n'))
                finding("a recipe problem of more than one line", problem.toStdString());
            continue;
        }
        const auto sheet = makeSheet(r, seed).sheet;
        // A mixed recipe with questions of one sign only is refused too.
        if (sheet.has_value() != (recipeIsPossible(r) && !signWithoutQuestions(r)))
            finding("makeSheet disagrees with recipeIsPossible", "");
        if (!sheet) continue;
        const CodeReading again = readSheetCode(sheetCode(*sheet));
        if (!again.sheet || !(*again.sheet == *sheet))
            finding("a recipe's code does not read back", sheetCode(*sheet).toStdString());
        for (size_t slot = 0; slot < sheet->questions.size(); ++slot) {
            const Question& q = sheet->questions[slot];
            Question whole = q;
            whole.missing = -1;
            // Distinct questions: never the same in neighbouring slots where others exist.
            if (o.distinct && !o.blank && slot > 0 &&
                keyText(whole) ==
                    [&] {
                        Question before = sheet->questions[slot - 1];
                        before.missing = -1;
                        return keyText(before);
                    }() &&
                questionCount(r).value_or(2) > 1)
                badForm(r, q, "a distinct question twice in a row");
            const qint64 a = q.numbers[0], b = q.numbers[1];
            const Operator op = q.operators[0];
            if ((q.missing >= 0) != o.blank) badForm(r, q, "a missing number against the recipe");
            const auto answer = expectedAnswer(expressionText(q));
            if (!answer || !(*answer == pupilAnswer(q)))
                badForm(r, q, "the label does not give the answer back");
            if (q.count == 2 && op == Operator::Plus) {
                if (!carries(a, b, false) == (o.carry == ColumnRule::Always) &&
                    o.carry != ColumnRule::Any)
                    badForm(r, q, "a sum against the carry rule");
                if (o.within && a + b > r.max) badForm(r, q, "a sum beyond the largest value");
                if (o.noTrivial && (a == 0 || b == 0)) badForm(r, q, "+ 0");
            }
            if (q.count == 2 && op == Operator::Minus) {
                if (!carries(a, b, true) == (o.borrow == ColumnRule::Always) &&
                    o.borrow != ColumnRule::Any)
                    badForm(r, q, "a difference against the borrow rule");
                if (b >= a || b < r.min || a > r.max)
                    badForm(r, q, "a difference outside the range");
            }
            if (q.count == 2 && op == Operator::Divide) {
                const qint64 rest = valueOf(whole).remainder;
                if ((rest != 0) != o.remainder || b < 1 || a > r.max)
                    badForm(r, q, "a division against the recipe");
                if (o.noTrivial && b == 1) badForm(r, q, "÷ 1");
            }
            if (q.count == 2 && op == Operator::Times && o.noTrivial && (a <= 1 || b <= 1))
                badForm(r, q, "× 0 or × 1");
            if (q.count == 2 && (!shaped(o.first, a) || !shaped(o.second, b)))
                badForm(r, q, "a number of another shape");
            if (q.count == 2 && op == Operator::Times && !inGroup(o.tables, a, b))
                badForm(r, q, "a product outside the group of the table");
            if (q.count == 2 && op == Operator::Divide && b != 0 && !inGroup(o.tables, b, a / b))
                badForm(r, q, "a divisor and quotient outside the group of the table");
            if (r.mode == OperationMode::Combined && q.count != 3)
                badForm(r, q, "fewer than three numbers on the three-number tab");
            if (q.count == 3) {
                for (int i = 0; i < 2; ++i)
                    if (!(o.operators & operatorBit(q.operators[size_t(i)])))
                        badForm(r, q, "a sign the recipe did not choose");
                for (qint64 n : q.numbers)
                    if (n < r.min || n > r.max) badForm(r, q, "a number outside the range");
                const qint64 value = valueOf(whole).value;
                if (value < 0 || value > r.max) badForm(r, q, "a result outside [0, max]");
                if (o.brackets == (q.brackets == Brackets::None))
                    badForm(r, q, "brackets against the recipe");
                if (o.brackets && !bracketsNeeded(whole))
                    badForm(r, q, "brackets that change nothing");
            }
        }
    }
}

void checkSheetCode(const QString& text) {
    const CodeReading reading = readSheetCode(text);
    if (!reading.sheet) {
        if (reading.error.isEmpty() || reading.error.contains(u'\n'))
            finding("an unreadable code without a one-line reason", quoted(text));
        return;
    }
    const QString code = sheetCode(*reading.sheet);
    const bool form = !code.isEmpty() && (code[0] == u'P' || (code[0] >= u'G' && code[0] <= u'M') ||
                                          (code[0] >= u'Q' && code[0] <= u'W'));
    if (code.size() > (form ? LongestFormCode : LongestCode) || code != code.toUpper())
        finding("a code too long or not in capitals", quoted(code));
    const CodeReading again = readSheetCode(code);
    if (!again.sheet || !(*again.sheet == *reading.sheet))
        finding("a code does not read back as its sheet", quoted(text) + " -> " + quoted(code));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('|');
    const QByteArray maxBytes = cut < 0 ? bytes : bytes.left(cut);
    const QByteArray minBytes = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    checkReadings(maxBytes);
    checkReadings(minBytes);
    checkGeneration(QString::fromUtf8(maxBytes), QString::fromUtf8(minBytes), seedOf(bytes));
    checkSheetCode(QString::fromUtf8(bytes));
    return 0;
}
