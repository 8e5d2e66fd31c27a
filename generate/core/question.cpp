/*
 * Works out questions of two or three numbers joined by + − × ÷. It gives their value in checked
 * whole numbers or exact rationals, solves for the number a box stands for, and builds the texts
 * printed on a sheet and its key. secondDoneFirst sets which of two operations runs first, from
 * the brackets and precedence, and evaluate, exactValueOf and solveMissing all follow it.
 * Whole-number questions use numbers only; exact ones, marked by kind, also keep denominators,
 * read and written through numberAt and setNumber. readExpression turns printed text back into a
 * question by tokenising and then parsing, and readExactExpression reads space-separated decimal
 * or fraction expressions.
 */
#include "generate/core/question.h"

#include "base/core/readings.h"

#include <QStringList>
#include <QtNumeric>

#include <limits>

namespace {

// Checked arithmetic: a result beyond 64 bits and a division by zero give nothing.
std::optional<qint64> apply(Operator op, qint64 a, qint64 b) {
    qint64 result = 0;
    switch (op) {
    case Operator::Plus:
        if (qAddOverflow(a, b, &result)) return std::nullopt;
        return result;
    case Operator::Minus:
        if (qSubOverflow(a, b, &result)) return std::nullopt;
        return result;
    case Operator::Times:
        if (qMulOverflow(a, b, &result)) return std::nullopt;
        return result;
    case Operator::Divide:
        // The minimum divided by -1 would be one past the largest qint64, so it is refused like a
        // division by zero.
        if (b == 0 || (a == std::numeric_limits<qint64>::min() && b == -1)) return std::nullopt;
        return a / b; // truncates toward zero
    }
    return std::nullopt;
}

// Only the comparison matters: × and ÷ bind tighter than + and −.
int precedence(Operator op) {
    return op == Operator::Times || op == Operator::Divide ? 1 : 0;
}

// Two numbers use the first operator alone; three follow secondDoneFirst, e.g. 2 + 3 × 4 does 3 ×
// 4 = 12, then 2 + 12 = 14; any failing step gives nothing.
std::optional<qint64> evaluate(const Question& q) {
    const auto& n = q.numbers;
    if (q.count < 3) return apply(q.operators[0], n[0], n[1]);
    if (secondDoneFirst(q)) {
        const auto inner = apply(q.operators[1], n[1], n[2]);
        if (!inner) return std::nullopt;
        return apply(q.operators[0], n[0], *inner);
    }
    const auto inner = apply(q.operators[0], n[0], n[1]);
    if (!inner) return std::nullopt;
    return apply(q.operators[1], *inner, n[2]);
}

// The one whole number x with "x op known = target" (unknownLeft) or "known op x = target".
std::optional<qint64> invert(Operator op, qint64 known, bool unknownLeft, qint64 target) {
    switch (op) {
    case Operator::Plus:
        return apply(Operator::Minus, target, known);
    case Operator::Minus:
        return unknownLeft ? apply(Operator::Plus, target, known)
                           : apply(Operator::Minus, known, target);
    case Operator::Times:
        // A known factor of 0 gives nothing even for target 0, where every x fits and there is no
        // single x; x × 4 = 10 gives nothing because 10 is not a multiple of 4.
        if (known == 0 || target % known != 0) return std::nullopt;
        return apply(Operator::Divide, target, known);
    case Operator::Divide:
        // x ÷ known = target is undone as target × known, e.g. x ÷ 3 = 4 gives 12.
        if (unknownLeft) return known == 0 ? std::nullopt : apply(Operator::Times, target, known);
        // known ÷ x = target needs target to divide known exactly: 12 ÷ x = 3 gives 4, and 12 ÷ x
        // = 5 gives nothing.
        if (target == 0 || known % target != 0) return std::nullopt;
        return apply(Operator::Divide, known, target);
    }
    return std::nullopt;
}

// The exact counterpart of apply, on Rationals, used for questions that have a kind.
std::optional<Rational> applyExact(Operator op, const Rational& a, const Rational& b) {
    switch (op) {
    case Operator::Plus:
        return sum(a, b);
    case Operator::Minus:
        return difference(a, b);
    case Operator::Times:
        return product(a, b);
    case Operator::Divide:
        return quotient(a, b);
    }
    return std::nullopt;
}

// A question with a kind shows the exact number in its decimal or fraction form; otherwise the
// plain whole number is shown.
QString shownNumber(const Question& q, int i) {
    return q.kind ? exactNumberText(numberAt(q, i), q.kind) : numberToText(q.numbers[size_t(i)]);
}

const QString Box = QStringLiteral("□");
const QString Dots = QStringLiteral("……");

// The expression's numbers and signs, with text in place of the left-out number.
QString expressionBody(const Question& q, const QString& blank) {
    QStringList parts;
    for (int i = 0; i < q.count; ++i) {
        QString number = i == q.missing ? blank : shownNumber(q, i);
        // Brackets are joined to the numbers they enclose rather than added as parts, so First
        // gives "(3 + 4) × 5" and Second gives "3 × (4 + 5)".
        if (q.brackets == Brackets::First && i == 0) number.prepend(u'(');
        if (q.brackets == Brackets::First && i == 1) number.append(u')');
        if (q.brackets == Brackets::Second && i == 1) number.prepend(u'(');
        if (q.brackets == Brackets::Second && i == 2) number.append(u')');
        parts << number;
        // Operator i stands between number i and number i + 1, with none after the last.
        if (i + 1 < q.count) parts << operatorText(q.operators[i]);
    }
    return parts.join(u' ');
}

// The remainder follows the dots, e.g. 17 ÷ 5 gives "3……2".
QString answerText(const Answer& answer, bool withRemainder) {
    const QString value = numberToText(answer.value);
    return withRemainder ? value + Dots + numberToText(answer.remainder) : value;
}

} // namespace

// Indexed by the Operator's value. operatorOf searches this table, so only these exact symbols are
// recognised, with the ASCII hyphen as minus.
const QString& operatorText(Operator op) {
    static const std::array<QString, OperatorCount> texts = {
        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"), QStringLiteral("÷")};
    return texts[size_t(op)];
}

std::optional<Operator> operatorOf(const QString& text) {
    for (int o = 0; o < OperatorCount; ++o)
        if (text == operatorText(Operator(o))) return Operator(o);
    return std::nullopt;
}

Question twoNumbers(qint64 left, Operator op, qint64 right) {
    Question q;
    // The zero third number and the Plus second operator fill the unused slots.
    q.numbers = {left, right, 0};
    q.operators = {op, Operator::Plus};
    return q;
}

Question exactTwoNumbers(const Rational& left, Operator op, const Rational& right,
                         NumberKind kind) {
    // Both numbers go through setNumber so that their denominators are stored as well.
    Question q = twoNumbers(0, op, 0);
    setNumber(q, 0, left);
    setNumber(q, 1, right);
    q.kind = kind;
    return q;
}

Rational numberAt(const Question& q, int i) {
    const auto at = size_t(i);
    // A numerator and denominator pair that Rational::of refuses falls back to a
    // default-constructed Rational.
    return Rational::of(q.numbers[at], q.denominators[at]).value_or(Rational());
}

void setNumber(Question& q, int i, const Rational& value) {
    q.numbers[size_t(i)] = value.numerator();
    q.denominators[size_t(i)] = value.denominator();
}

std::optional<Rational> exactValueOf(const Question& q) {
    const auto n = [&q](int i) { return numberAt(q, i); };
    // Mirrors evaluate with exact arithmetic, in the same order of operations.
    if (q.count < 3) return applyExact(q.operators[0], n(0), n(1));
    const bool second = secondDoneFirst(q);
    const auto inner =
        second ? applyExact(q.operators[1], n(1), n(2)) : applyExact(q.operators[0], n(0), n(1));
    if (!inner) return std::nullopt;
    return second ? applyExact(q.operators[0], n(0), *inner)
                  : applyExact(q.operators[1], *inner, n(2));
}

std::optional<Rational> exactAnswerOf(const Question& q) {
    // With a box, the answer is the hidden number itself, not the expression's value.
    if (q.missing >= 0) return numberAt(q, q.missing);
    return exactValueOf(q);
}

QString exactNumberText(const Rational& value, std::optional<NumberKind> kind) {
    // A fraction above 1 as a mixed number, as the book's answers write it; a value with no
    // decimal (never drawn on a decimal sheet) as a fraction rather than nothing.
    const NumberForm form = kind == NumberKind::Decimal ? NumberForm::Decimal : NumberForm::Mixed;
    return numberText(value, form).value_or(*numberText(value, NumberForm::Fraction));
}

QString pupilAnswerText(const Question& q) {
    // Whole-number questions show the value without any remainder; an exact question with no
    // computable answer gives an empty string.
    if (!q.kind) return numberToText(pupilAnswer(q).value);
    const auto answer = exactAnswerOf(q);
    return answer ? exactNumberText(*answer, q.kind) : QString();
}

// E.g. 2 + 3 × 4 gives true, and 8 − 3 + 1 gives false because equal precedence goes left to
// right; brackets override both.
bool secondDoneFirst(const Question& q) {
    if (q.count < 3) return false;
    switch (q.brackets) {
    case Brackets::First:
        return false;
    case Brackets::Second:
        return true;
    case Brackets::None:
        return precedence(q.operators[1]) > precedence(q.operators[0]);
    }
    return false;
}

Answer valueOf(const Question& q) {
    // An overflow or a division by zero leaves the value at 0. The remainder applies only to
    // two-number division and skips a divisor of -1, whose % on the minimum would overflow. C++ %
    // takes the sign of the dividend.
    Answer answer{evaluate(q).value_or(0), 0};
    if (q.count == 2 && q.operators[0] == Operator::Divide && q.numbers[1] != 0 &&
        q.numbers[1] != -1)
        answer.remainder = q.numbers[0] % q.numbers[1];
    return answer;
}

bool hasVerticalForm(const Question& q) {
    // Only two-number questions with no box and no fractions, and with both numbers non-negative,
    // are set out vertically.
    if (q.count != 2 || q.missing >= 0 || q.kind == NumberKind::Fraction) return false;
    const Rational a = numberAt(q, 0);
    const Rational b = numberAt(q, 1);
    if (a < 0 || b < 0) return false;
    switch (q.operators[0]) {
    case Operator::Minus:
        // Subtraction needs a ≥ b so the result is not negative; division needs whole numbers and
        // a positive divisor.
        return !(a < b);
    case Operator::Divide:
        return !q.kind && 0 < b;
    default:
        return true;
    }
}

bool hasRemainder(const Question& q) {
    // Only whole-number questions without a box can have a remainder.
    return q.missing < 0 && !q.kind && valueOf(q).remainder != 0;
}

Answer pupilAnswer(const Question& q) {
    // A box question's answer is the stored hidden number, with no remainder.
    if (q.missing >= 0) return {q.numbers[size_t(q.missing)], 0};
    return valueOf(q);
}

std::optional<qint64> solveMissing(const Question& q, qint64 shownResult) {
    const auto& n = q.numbers;
    // A box index outside the question's numbers gives nothing.
    if (q.missing < 0 || q.missing >= q.count) return std::nullopt;
    // With two numbers, the other one is the known operand, and the unknown is on the left when
    // the box is first.
    if (q.count == 2) return invert(q.operators[0], n[1 - q.missing], q.missing == 0, shownResult);

    // Undo the operation done last, then the one done first.
    const bool second = secondDoneFirst(q);
    // E.g. without brackets, 2 + □ × 4 does × first, so alone = 0, last = +, first = ×, and
    // innerLeft = 1.
    const int alone = second ? 0 : 2; // the number the last operation takes by itself
    const Operator last = second ? q.operators[0] : q.operators[1];
    const Operator first = second ? q.operators[1] : q.operators[0];
    const int innerLeft = second ? 1 : 0;
    // When the box is the lone number, the inner part is computed directly and last is inverted: □
    // + 3 × 4 = 14 gives 12, then 14 − 12 = 2.
    if (q.missing == alone) {
        const auto inner = apply(first, n[innerLeft], n[innerLeft + 1]);
        if (!inner) return std::nullopt;
        return invert(last, *inner, alone == 0, shownResult);
    }
    // Otherwise last is undone first, then first: 2 + □ × 4 = 14 gives 14 − 2 = 12, then □ × 4 =
    // 12 gives 3.
    const auto inner = invert(last, n[alone], alone == 2, shownResult);
    if (!inner) return std::nullopt;
    const bool unknownLeft = q.missing == innerLeft;
    return invert(first, n[unknownLeft ? innerLeft + 1 : innerLeft], unknownLeft, *inner);
}

QString expressionText(const Question& q) {
    if (q.missing >= 0)
        return QStringLiteral("%1 = %2").arg(expressionBody(q, Box),
                                             numberToText(valueOf(q).value));
    return expressionBody(q, Box) + QStringLiteral(" =");
}

QString sheetText(const Question& q) {
    if (q.missing >= 0) return expressionText(q);
    // Remainder questions get two boxes joined by dots, so the pupil writes a quotient and a
    // remainder.
    return expressionText(q) + u' ' + (hasRemainder(q) ? Box + Dots + Box : Box);
}

QString keyText(const Question& q) {
    // Exact keys keep any box and show the value, or a box where none can be computed.
    if (q.kind) {
        const auto value = exactValueOf(q);
        return QStringLiteral("%1 = %2").arg(expressionBody(q, Box),
                                             value ? exactNumberText(*value, q.kind) : Box);
    }
    Question whole = q;
    // Clearing the box makes the key show every number and the full answer with its remainder.
    whole.missing = -1;
    return QStringLiteral("%1 = %2").arg(expressionBody(whole, Box),
                                         answerText(valueOf(whole), hasRemainder(whole)));
}

namespace {

enum class TokenKind { Number, Sign, Open, Close, Blank, Equals };
struct Token {
    TokenKind kind;
    // value is meaningful only for numbers, and op only for signs.
    qint64 value = 0;
    Operator op = Operator::Plus;
};

// Tokens: numbers (with a sign where no number stands before them), the four signs (the minus
// also as "−"), brackets (also full-width), the box and "=". Nothing for any other character.
std::optional<QList<Token>> tokensOf(const QString& text) {
    QList<Token> tokens;
    const QString& s = text;
    qsizetype i = 0;
    // A minus before a digit is a number's sign only at the start or after a sign, an open bracket
    // or "=": "3 - -2" reads -2 as a number, while "3-2" reads the minus as a sign.
    const auto numberMayStart = [&] {
        return tokens.isEmpty() || tokens.last().kind == TokenKind::Sign ||
               tokens.last().kind == TokenKind::Open || tokens.last().kind == TokenKind::Equals;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const bool minus = c == u'-' || c == u'\u2212';
        if (c.isDigit() || (minus && numberMayStart() && i + 1 < s.size() && s[i + 1].isDigit())) {
            qsizetype end = i + 1;
            while (end < s.size() && s[end].isDigit())
                ++end;
            // A "−" is turned into an ASCII minus before readWholeNumber, and any text it refuses
            // fails the whole read.
            const auto value = readWholeNumber(s.mid(i, end - i).replace(u'\u2212', u'-'));
            if (!value) return std::nullopt;
            tokens.append({TokenKind::Number, *value});
            i = end;
            continue;
        }
        if (c == u'+')
            tokens.append({TokenKind::Sign, 0, Operator::Plus});
        else if (minus)
            tokens.append({TokenKind::Sign, 0, Operator::Minus});
        else if (c == u'×' || c == u'*')
            tokens.append({TokenKind::Sign, 0, Operator::Times});
        else if (c == u'÷' || c == u'/')
            tokens.append({TokenKind::Sign, 0, Operator::Divide});
        else if (c == u'(' || c == u'（')
            tokens.append({TokenKind::Open});
        else if (c == u')' || c == u'）')
            tokens.append({TokenKind::Close});
        else if (c == u'□')
            tokens.append({TokenKind::Blank});
        else if (c == u'=')
            tokens.append({TokenKind::Equals});
        else
            return std::nullopt;
        // Every accepted single-character token moves on by exactly one character.
        ++i;
    }
    return tokens;
}

// number (sign number){1,2} with at most one pair of brackets around two numbers, "=", then
// the result when a number is left out.
std::optional<ShownQuestion> parse(const QList<Token>& tokens) {
    ShownQuestion shown;
    Question& q = shown.question;
    q.count = 0;
    int open = -1;
    qsizetype t = 0;
    const auto at = [&](TokenKind kind) { return t < tokens.size() && tokens[t].kind == kind; };
    while (true) {
        // An open bracket may come only once, and only before the first or second number.
        if (at(TokenKind::Open)) {
            if (open >= 0 || q.count > 1) return std::nullopt;
            open = q.count;
            ++t;
        }
        // A fourth number is refused.
        if (q.count >= 3) return std::nullopt;
        if (at(TokenKind::Number)) {
            q.numbers[size_t(q.count)] = tokens[t].value;
        } else if (at(TokenKind::Blank) && q.missing < 0) {
            q.missing = q.count;
        } else {
            return std::nullopt;
        }
        ++q.count;
        ++t;
        if (at(TokenKind::Close)) {
            // The close must follow exactly two numbers after the open: an open at 0 closes after
            // the second number, and an open at 1 after the third.
            if (open < 0 || q.count - open != 2) return std::nullopt;
            q.brackets = open == 0 ? Brackets::First : Brackets::Second;
            ++t;
        }
        if (!at(TokenKind::Sign)) break;
        // A sign after the third number is refused.
        if (q.count > 2) return std::nullopt;
        q.operators[size_t(q.count - 1)] = tokens[t].op;
        ++t;
    }
    // There must be at least two numbers, an open bracket must have been closed, and brackets may
    // never enclose a whole two-number expression.
    if (q.count < 2 || (open >= 0 && q.brackets == Brackets::None)) return std::nullopt;
    if (q.count == 2 && q.brackets != Brackets::None) return std::nullopt;
    if (!at(TokenKind::Equals)) return std::nullopt;
    ++t;
    // E.g. "(3 + □) × 2 = 14" gives count 3, brackets First, missing 1 and shownResult 14.
    if (q.missing >= 0) {
        if (!at(TokenKind::Number)) return std::nullopt;
        shown.shownResult = tokens[t].value;
        ++t;
    } else if (at(TokenKind::Blank)) {
        ++t; // the answer box printed after "="
    }
    // Any tokens left over make the text invalid.
    if (t != tokens.size()) return std::nullopt;
    return shown;
}

} // namespace

std::optional<ShownQuestion> readExpression(const QString& text) {
    const auto tokens = tokensOf(text.trimmed());
    if (!tokens) return std::nullopt;
    return parse(*tokens);
}

std::optional<Question> readExactExpression(const QString& text) {
    // Splitting on single spaces means brackets must touch their numbers; "a op b =" is four
    // words, and the three-number form is six.
    QStringList words = text.simplified().split(u' ');
    if (words.size() != 4 && words.size() != 6) return std::nullopt;
    if (words.takeLast() != QStringLiteral("=")) return std::nullopt;
    Question q;
    // The three words left give 2 numbers, and five words give 3.
    q.count = int(words.size() + 1) / 2;
    bool closed = false;
    for (int i = 0; i < q.count; ++i) {
        QString word = words[2 * i];
        if (word.startsWith(u'(')) {
            // Only one pair is allowed, and it cannot open on the third number.
            if (q.brackets != Brackets::None || i == 2) return std::nullopt;
            q.brackets = i == 0 ? Brackets::First : Brackets::Second;
            word.remove(0, 1);
        } else if (word.endsWith(u')')) {
            // A close must match the open bracket's position.
            const bool closes = (q.brackets == Brackets::First && i == 1) ||
                                (q.brackets == Brackets::Second && i == 2);
            if (!closes) return std::nullopt;
            closed = true;
            word.chop(1);
        }
        const std::optional<TypedNumber> number = readTypedNumber(word);
        if (!number) return std::nullopt;
        // The kind comes from the last non-whole number read; fraction and mixed forms both count
        // as Fraction.
        if (number->form == NumberForm::Decimal) q.kind = NumberKind::Decimal;
        if (number->form == NumberForm::Fraction || number->form == NumberForm::Mixed)
            q.kind = NumberKind::Fraction;
        setNumber(q, i, number->value);
        if (i + 1 < q.count) {
            const auto op = operatorOf(words[2 * i + 1]);
            if (!op) return std::nullopt;
            q.operators[size_t(i)] = *op;
        }
    }
    // Text of whole numbers only is refused here, since readExpression handles it; brackets must
    // be closed and need three numbers.
    if (!q.kind || (q.brackets != Brackets::None && (!closed || q.count < 3))) return std::nullopt;
    return q;
}
