/*
 * Draws the questions of a decimal or fraction sheet by trial. A Drawer makes one candidate at a
 * time from the recipe's mode and number style. It returns nothing when the candidate breaks a
 * rule: a number, the result or the step done first falls outside 0 < v ≤ max, or a decimal needs
 * more places than the sheet allows. exactQuestions fills the slots in order from one source
 * seeded from seed, and keeps the key texts already placed so that it can prefer questions not yet
 * on the sheet. A slot that yields no candidate in all of its draws makes the whole sheet give
 * nothing.
 */
#include "generate/core/exact_questions.h"

#include "generate/core/random_source.h"

#include <QSet>

#include <numeric>

namespace {

// Draws a slot may spend before the recipe is judged to give no question, and of those the
// draws spent on one not yet on the sheet.
constexpr int Tries = 2000;
constexpr int RepeatTries = 200;

// Whole numbers that stand beside fractions and decimals in × and ÷ ("4 × 3/8", "0.8 ÷ 4").
constexpr qint64 LeastWholeFactor = 2;
constexpr qint64 MostWholeFactor = 9;

// Holds the recipe and the random source by reference for the length of one sheet, so it must not
// outlive either; the number recipe is copied. m_scale is 10 to the number of decimal places, or 1
// for fractions, so a decimal is drawn as a whole count of its last place.
class Drawer {
public:
    // The loop multiplies only for decimals. With two places m_scale becomes 100, and 0.45 is
    // drawn as 45 hundredths.
    Drawer(const Recipe& recipe, RandomSource& random)
        : m_recipe(recipe), m_numbers(recipe.options.numbers), m_random(random) {
        for (int place = 0; place < m_numbers.size && decimals(); ++place)
            m_scale *= 10;
    }

    // Gives one candidate or nothing, and the caller draws again on nothing. slot matters only to
    // fractions, where it marks the questions that must have two denominators.
    std::optional<Question> draw(int slot) {
        if (m_recipe.mode == OperationMode::Combined) return threeNumbers();
        const Operator op = signOf(m_recipe.mode);
        return decimals() ? decimalPair(op) : fractionPair(op, slot);
    }

private:
    bool decimals() const { return m_numbers.style == NumberStyle::Decimals; }
    bool sameDenominator() const { return m_numbers.style == NumberStyle::SameDenominator; }
    NumberKind kind() const { return decimals() ? NumberKind::Decimal : NumberKind::Fraction; }
    qint64 pick(qint64 low, qint64 high) { return m_random.randomInRange(low, high); }
    bool coin() { return pick(0, 1) == 1; }

    // The mixed modes toss a coin for each question. Combined is listed with them, but draw sends
    // it to threeNumbers before asking for a sign.
    Operator signOf(OperationMode mode) {
        switch (mode) {
        case OperationMode::Addition:
            return Operator::Plus;
        case OperationMode::Subtraction:
            return Operator::Minus;
        case OperationMode::MixedAddSubtract:
            return coin() ? Operator::Minus : Operator::Plus;
        case OperationMode::Multiplication:
            return Operator::Times;
        case OperationMode::Division:
            return Operator::Divide;
        case OperationMode::MixedMultiplyDivide:
        case OperationMode::Combined:
            return coin() ? Operator::Divide : Operator::Times;
        }
        return Operator::Plus;
    }

    // Whole factors start at 2, so they never make a × 1, ÷ 1 or × 0.
    Rational wholeFactor() { return pick(LeastWholeFactor, MostWholeFactor); }

    // A decimal from one last place up to the largest value; perhaps whole.
    Rational decimal() { return *Rational::of(pick(1, m_recipe.max * m_scale), m_scale); }
    // Redraws while the count is a whole multiple of m_scale. With one place and max 10, units run
    // 1 … 100, and 10, 20 … 100 are thrown back, which leaves 0.1 … 9.9.
    Rational decimalNotWhole() {
        qint64 units = 0;
        do
            units = pick(1, m_recipe.max * m_scale);
        while (units % m_scale == 0);
        return *Rational::of(units, m_scale);
    }
    // True when the value has no more decimal places than a product of two of the sheet's.
    bool fitsDecimals(const Rational& value) const {
        // With one place, m_scale² is 100: 3/4 (0.75) passes because 100 divides by 4, while 1/8
        // (0.125) fails because it does not divide by 8.
        return (m_scale * m_scale) % value.denominator() == 0;
    }

    // Denominators run from 2 up to the recipe's largest, which is the number recipe's size.
    qint64 denominator() { return pick(LeastDenominator, m_numbers.size); }
    // A proper fraction in lowest terms.
    Rational fraction(qint64 below) {
        // Tops are redrawn until they are coprime with below, so 4/6 never comes, and with
        // denominator 6 only 1/6 and 5/6 can. A top of 1 always qualifies, so a below of at least
        // 2 lets the loop end.
        qint64 top = 0;
        do
            top = pick(1, below - 1);
        while (std::gcd(top, below) != 1);
        return *Rational::of(top, below);
    }

    // Strictly above 0: a difference with the larger number second, a zero result, or anything
    // over max all fail.
    bool inRange(const Rational& value) const {
        return Rational(0) < value && !(Rational(m_recipe.max) < value);
    }

    // Every candidate passes here last. It fails when exactValueOf gives no value, when any number
    // or the result is out of range, when decimals break the places, or when no number is
    // fractional. For example, 2 + 3 drawn as decimals fails because both numbers are whole, while
    // 0.5 + 0.5 = 1 passes.
    std::optional<Question> checked(const Question& q) {
        const auto value = exactValueOf(q);
        if (!value || !inRange(*value)) return std::nullopt;
        // No a ÷ a: a − a is already out, its value 0.
        if (q.count == 2 && q.operators[0] == Operator::Divide && *value == Rational(1))
            return std::nullopt;
        bool notWhole = false;
        for (int i = 0; i < q.count; ++i) {
            const Rational number = numberAt(q, i);
            if (!inRange(number)) return std::nullopt;
            if (decimals() && !fitsDecimals(number)) return std::nullopt;
            notWhole = notWhole || !number.isWhole();
        }
        // The result is held to the places a product of two of the sheet's numbers can have. With
        // one place, 0.3 × 0.7 = 0.21 passes, while 1 ÷ 0.3 fails.
        if (!notWhole || (decimals() && !fitsDecimals(*value))) return std::nullopt;
        return q;
    }

    std::optional<Question> decimalPair(Operator op) {
        switch (op) {
        case Operator::Plus:
        case Operator::Minus:
            // Any two decimals are taken here. For a − b with b ≥ a the value is not above 0, so
            // checked throws it back.
            return checked(exactTwoNumbers(decimal(), op, decimal(), kind()));
        case Operator::Times: {
            // The first factor is never whole, so the rule of one number not whole already holds.
            // A coin then puts it first or second.
            const Rational a = decimalNotWhole();
            const Rational b = coin() ? wholeFactor() : decimalNotWhole();
            return checked(coin() ? exactTwoNumbers(a, op, b, kind())
                                  : exactTwoNumbers(b, op, a, kind()));
        }
        case Operator::Divide: {
            // Made from its quotient, so that it is exact; the dividend keeps to the places.
            const Rational divisor = coin() ? wholeFactor() : decimalNotWhole();
            const Rational result = decimal();
            // A quotient of 1 would make the question a ÷ a.
            if (result == Rational(1)) return std::nullopt;
            const auto dividend = product(result, divisor);
            // The dividend may keep only the sheet's places. With one place, 0.3 × 0.4 = 0.12 =
            // 3/25 fails because 10 is not a multiple of 25, while 0.8 × 4 = 3.2 gives 3.2 ÷ 4.
            if (!dividend || m_scale % dividend->denominator() != 0) return std::nullopt;
            return checked(exactTwoNumbers(*dividend, op, divisor, kind()));
        }
        }
        return std::nullopt;
    }

    std::optional<Question> fractionPair(Operator op, int slot) {
        // With any denominators, slots 0, 3, 6 … redraw the second denominator until it differs
        // from the first.
        const qint64 first = denominator();
        qint64 second = sameDenominator() ? first : denominator();
        // Every third question of any denominators has two.
        if (!sameDenominator() && slot % 3 == 0)
            while (second == first)
                second = denominator();
        Question q;
        switch (op) {
        case Operator::Plus:
            q = exactTwoNumbers(fraction(first), op, fraction(second), kind());
            break;
        case Operator::Minus:
            // One draw in four (pick 0 … 3 gives 0) starts from 1, as in 1 − 3/5. The other number
            // still keeps the rule of one number not whole.
            q = exactTwoNumbers(pick(0, 3) == 0 ? Rational(1) : fraction(first), op,
                                fraction(second), kind());
            break;
        case Operator::Times:
            // A whole times a fraction uses the first denominator alone.
            q = coin() ? exactTwoNumbers(wholeFactor(), op, fraction(first), kind())
                       : exactTwoNumbers(fraction(first), op, fraction(second), kind());
            break;
        case Operator::Divide:
            q = exactTwoNumbers(fraction(first), op, coin() ? wholeFactor() : fraction(second),
                                kind());
            break;
        }
        const auto made = checked(q);
        // One denominator is taught before 约分: the sum or difference keeps it.
        const bool sumOrDifference = op == Operator::Plus || op == Operator::Minus;
        if (made && sameDenominator() && sumOrDifference) {
            // The dereference holds because checked returns only questions that have a value. With
            // denominator 6, 1/6 + 1/6 makes 1/3 and is refused, while 1/6 + 5/6 makes 1 and
            // stays.
            const Rational value = *exactValueOf(*made);
            if (!value.isWhole() && value.denominator() != first) return std::nullopt;
        }
        return made;
    }

    Rational anyNumber(qint64 commonDenominator) {
        if (decimals()) return decimal();
        // With one denominator, all three numbers share common. Otherwise each number draws a
        // denominator of its own.
        return fraction(sameDenominator() ? commonDenominator : denominator());
    }

    Operator allowedSign() {
        const OperatorSet allowed = m_recipe.options.operators;
        Operator op = Operator::Plus;
        // Redraws operator indexes until one is in options.operators, so the set needs at least
        // one sign for the loop to end.
        do
            op = Operator(pick(0, OperatorCount - 1));
        while (!(allowed & operatorBit(op)));
        return op;
    }

    std::optional<Question> threeNumbers() {
        // One denominator is drawn for each question, whether or not the style uses it.
        const qint64 common = denominator();
        Question q;
        q.count = 3;
        q.kind = kind();
        for (int i = 0; i < 3; ++i) {
            const Rational number = anyNumber(common);
            if (number == Rational(1)) return std::nullopt; // no × 1 or ÷ 1 among three
            setNumber(q, i, number);
        }
        // Both signs are drawn from the same set, options.operators.
        q.operators = {allowedSign(), allowedSign()};
        // Each step, not only the last, above 0 and within the largest value.
        Question step = exactTwoNumbers(numberAt(q, 0), q.operators[0], numberAt(q, 1), kind());
        if (m_recipe.options.brackets) {
            Question plain = q;
            // A coin puts the pair around the first or the second operation. When the pair leaves
            // the value unchanged, as with (0.2 × 3) + 4, the question is refused. (0.2 + 3) × 4
            // is kept.
            q.brackets = coin() ? Brackets::First : Brackets::Second;
            if (exactValueOf(plain) == exactValueOf(q)) return std::nullopt;
        }
        // When the second operation is worked first, that operation becomes the step that must
        // stay in range and keep the places.
        if (secondDoneFirst(q))
            step = exactTwoNumbers(numberAt(q, 1), q.operators[1], numberAt(q, 2), kind());
        const auto stepValue = exactValueOf(step);
        if (!stepValue || !inRange(*stepValue) || (decimals() && !fitsDecimals(*stepValue)))
            return std::nullopt;
        if (step.operators[0] == Operator::Divide && *stepValue == Rational(1))
            return std::nullopt; // a ÷ a

        // The whole question then meets the same rules as a two-number one.
        return checked(q);
    }

    const Recipe& m_recipe;
    const NumberRecipe m_numbers;
    RandomSource& m_random;
    qint64 m_scale = 1;
};

} // namespace

// Any style but Whole counts: decimals of either place and both fraction styles.
bool hasExactNumbers(const Recipe& recipe) {
    return recipe.options.numbers.style != NumberStyle::Whole;
}

std::optional<SheetQuestions> exactQuestions(const Recipe& recipe, quint64 seed) {
    const auto random = makeSeededRandom(seed);
    Drawer drawer(recipe, *random);
    SheetQuestions questions;
    QSet<QString> seen;
    for (int slot = 0; slot < SheetQuestionCount; ++slot) {
        std::optional<Question> found;
        // Counts the draws that were already on the sheet, not the new ones.
        int fresh = 0;
        for (int tries = 0; tries < Tries; ++tries) {
            const auto drawn = drawer.draw(slot);
            if (!drawn) continue;
            found = drawn;
            // A question already on the sheet gives way to a new one, while new ones come.
            if (!seen.contains(keyText(*drawn)) || ++fresh > RepeatTries) break;
        }
        // Only when every one of the Tries draws gave nothing. If the draws run out, or more than
        // RepeatTries repeats come, the last one drawn is taken even if it is a repeat.
        if (!found) return std::nullopt;
        // Two questions count as the same when their keyText matches.
        seen.insert(keyText(*found));
        questions[size_t(slot)] = *found;
    }
    return questions;
}
