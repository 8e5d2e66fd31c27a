/*
 * Gives each operation mode its words: the captions of the two range labels, the phrases a recipe
 * line uses for the two values, and the tab caption. rangeBounds reuses rangeCaptions for the
 * addition, subtraction and combined modes, and has its own phrases for the multiplication and
 * division ones. modeCaptions lists the tab captions by enum value.
 */
#include "base/core/mode_captions.h"

namespace {

RangeCaptions both(const char16_t* max, const char16_t* min) {
    return RangeCaptions{QString::fromUtf16(max), QString::fromUtf16(min)};
}

} // namespace

std::optional<RangeCaptions> rangeCaptions(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
        return both(u"最大数值：", u"最小数值：");
    case OperationMode::Multiplication:
        return both(u"最大被乘数：", u"最小乘数：");
    case OperationMode::Division:
        return both(u"最大被除数：", u"最大除数：");
    case OperationMode::MixedMultiplyDivide:
        return both(u"最大被乘/除数：", u"最大乘/除数：");
    case OperationMode::Combined:
        return both(u"最大数值：", u"最小数值：");
    }
    // Reached only for a value outside the named modes, such as one cast from an integer.
    return std::nullopt;
}

std::optional<RangeCaptions> rangeBounds(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
    case OperationMode::Combined:
        return rangeCaptions(mode);
    case OperationMode::Multiplication:
        return both(u"被乘数不超过 ", u"乘数不超过 ");
    case OperationMode::Division:
        return both(u"被除数不超过 ", u"除数不超过 ");
    case OperationMode::MixedMultiplyDivide:
        return both(u"被乘/除数不超过 ", u"乘/除数不超过 ");
    }
    return std::nullopt;
}

QString modeCaption(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
        return QStringLiteral("加法运算");
    case OperationMode::Subtraction:
        return QStringLiteral("减法运算");
    case OperationMode::MixedAddSubtract:
        return QStringLiteral("加减运算");
    case OperationMode::Multiplication:
        return QStringLiteral("乘法运算");
    case OperationMode::Division:
        return QStringLiteral("除法运算");
    case OperationMode::MixedMultiplyDivide:
        return QStringLiteral("乘除运算");
    case OperationMode::Combined:
        return QStringLiteral("综合运算");
    }
    return QString();
}

QStringList modeCaptions() {
    QStringList captions;
    // Each integer from 0 to ModeCount - 1 is cast to a mode; one that matches no case adds an
    // empty caption to the list.
    for (int mode = 0; mode < ModeCount; ++mode)
        captions << modeCaption(OperationMode(mode));
    return captions;
}
