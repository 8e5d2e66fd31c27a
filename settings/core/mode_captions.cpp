/*
 * Gives each operation mode its tab caption and the captions of its two range boxes, read from
 * fixed tables by the mode's integer value.
 */
#include "settings/core/mode_captions.h"

#include <array>

std::optional<RangeCaptions> rangeCaptions(OperationMode mode) {
    static const std::array<RangeCaptions, ModeCount> captions = {{
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // addition
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // subtraction
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // mixed + and -
        {QStringLiteral("最大被乘数："), QStringLiteral("最小乘数：")},       // multiplication
        {QStringLiteral("最大被除数："), QStringLiteral("最大除数：")},       // division
        {QStringLiteral("最大被乘/除数："), QStringLiteral("最大乘/除数：")}, // mixed × and ÷
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // three numbers
    }};
    // Rows are picked by the mode's integer value, so their order follows the enum's; a value past
    // the table gives nothing instead of an out-of-bounds read.
    const auto index = size_t(mode);
    if (index >= captions.size()) return std::nullopt;
    return captions[index];
}

QString modeCaption(OperationMode mode) {
    static const std::array<QString, ModeCount> captions = {
        QStringLiteral("加法运算"), QStringLiteral("减法运算"), QStringLiteral("加减运算"),
        QStringLiteral("乘法运算"), QStringLiteral("除法运算"), QStringLiteral("乘除运算"),
        QStringLiteral("综合运算"),
    };
    const auto index = size_t(mode);
    // An unknown mode gets an empty caption.
    return index < captions.size() ? captions[index] : QString();
}
