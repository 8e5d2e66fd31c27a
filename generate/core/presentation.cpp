/*
 * Works out how a sheet's questions are set out, on screen and on paper. presentationOf reduces a
 * recipe, a practice sheet or a sheet of parts to Grid or Expressions. pagePresentationOf lets a
 * chosen layout override that for the pages, and layoutProblem gives the reason a layout cannot
 * take the sheet. remainderSlots and writesRemainder tell the expression area which slots get a
 * box after "……".
 */
#include "generate/core/presentation.h"

namespace {

// Grid and 竖式 both need exactly two numbers, and numbersIn decides that from the mode alone.
bool twoNumbers(OperationMode mode) {
    return numbersIn(mode) == 2;
}

} // namespace

Presentation presentationOf(const Recipe& recipe) {
    // The grid has room for two numbers, no box in the middle of a question and none after "……".
    // Its labels read whole numbers only: decimals and fractions are written as expressions.
    return twoNumbers(recipe.mode) && !recipe.options.blank && !recipe.options.remainder &&
                   recipe.options.numbers.style == NumberStyle::Whole
               ? Presentation::Grid
               : Presentation::Expressions;
}

Presentation presentationOf(const Sheet& sheet) {
    // A practice sheet is judged question by question. A count other than 2, a left-out number
    // (missing ≥ 0), a remainder or a nonzero kind in any one question sends the whole sheet to
    // Expressions.
    if (sheet.practice > 0) {
        for (const Question& q : sheet.questions)
            if (q.count != 2 || q.missing >= 0 || hasRemainder(q) || q.kind)
                return Presentation::Expressions;
        return Presentation::Grid;
    }
    if (sheet.parts.isEmpty()) return presentationOf(sheet.recipe);
    // The parts share one area, so each part must be a Grid recipe and also have the sheet
    // recipe's mode. A part whose mode differs from the sheet recipe's mode sends the sheet to
    // Expressions, even when that part would be Grid on its own.
    for (const SheetPart& part : sheet.parts)
        if (presentationOf(part.recipe) != Presentation::Grid ||
            part.recipe.mode != sheet.recipe.mode)
            return Presentation::Expressions;
    return Presentation::Grid;
}

QString layoutProblem(const Sheet& sheet, SheetLayout layout) {
    if (layout == SheetLayout::AsPresented) return QString();
    if (sheet.practice > 0) return QStringLiteral("错题练习卷不能印成竖式。");
    const QString only = QStringLiteral("：竖式只列两个数的加、减、乘、除。");
    // Every part of a sheet of several parts must have its 竖式.
    QList<Recipe> recipes{sheet.recipe};
    for (const SheetPart& part : sheet.parts)
        recipes << part.recipe;
    // The first failing recipe's reason is returned, checking the sheet's own recipe before its
    // parts.
    for (const Recipe& recipe : recipes) {
        if (!twoNumbers(recipe.mode))
            return (recipe.options.brackets ? QStringLiteral("带括号的混合运算没有竖式")
                                            : QStringLiteral("三个数的混合运算没有竖式")) +
                   only;
        if (recipe.options.blank) return QStringLiteral("求未知数的题没有竖式") + only;
        switch (recipe.options.numbers.style) {
        case NumberStyle::Whole:
            break;
        case NumberStyle::Decimals:
            // Decimals pass for addition, subtraction and multiplication; only division and mixed
            // × ÷ are refused.
            if (recipe.mode == OperationMode::Division ||
                recipe.mode == OperationMode::MixedMultiplyDivide)
                return QStringLiteral("小数除法还不能印成竖式。");
            break;
        case NumberStyle::SameDenominator:
        case NumberStyle::AnyDenominator:
            return QStringLiteral("分数的题还不能印成竖式。");
        }
    }
    // Every recipe can pass and a drawn question still fail, for example when a range below 0
    // yields negative numbers, so the questions themselves are checked last.
    for (const Question& question : sheet.questions)
        if (!hasVerticalForm(question))
            return QStringLiteral("这个范围出的题有负数，没有竖式：请把最小值设为 0 或更大。");
    return QString();
}

QList<bool> remainderSlots(const Sheet& sheet) {
    QList<bool> slotHas;
    if (sheet.practice > 0) {
        for (const Question& question : sheet.questions)
            slotHas << hasRemainder(question);
        return slotHas;
    }
    // partOfSlots gives each slot a part index. With no parts that index goes unused and the sheet
    // recipe answers for every slot.
    for (const int part : partOfSlots(sheet))
        slotHas
            << (sheet.parts.isEmpty() ? sheet.recipe : sheet.parts[part].recipe).options.remainder;
    return slotHas;
}

Presentation pagePresentationOf(const Sheet& sheet) {
    switch (sheet.layout) {
    case SheetLayout::AsPresented:
        break;
    case SheetLayout::Vertical:
        return Presentation::Vertical;
    case SheetLayout::Written:
        return Presentation::Written;
    }
    return presentationOf(sheet);
}

bool writesRemainder(Presentation presentation) {
    switch (presentation) {
    case Presentation::Expressions:
        return true;
    case Presentation::Grid:
    case Presentation::Vertical: // the key writes it after the quotient, the pupil's rows none
    case Presentation::Written:
        return false;
    }
    // Reached only for a value outside the enum, since the switch names every presentation.
    return false;
}
