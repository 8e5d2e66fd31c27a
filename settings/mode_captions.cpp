/*
 * Maps a tab index from 0 to 5 to its range-label captions and its tab-strip caption, each taken
 * from a fixed table of six, with nothing or an empty string for any other index.
 */
#include "settings/mode_captions.h"

#include <array>

std::optional<RangeCaptions> rangeCaptions(int mode) {
    static const std::array<RangeCaptions, 6> captions = {{
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // addition
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // subtraction
        {QStringLiteral("最大数值："), QStringLiteral("最小数值：")},         // mixed + and -
        {QStringLiteral("最大被乘数："), QStringLiteral("最小乘数：")},       // multiplication
        {QStringLiteral("最大被除数："), QStringLiteral("最大除数：")},       // division
        {QStringLiteral("最大被乘/除数："), QStringLiteral("最大乘/除数：")}, // mixed × and ÷
    }};
    // Both ends are checked before the cast to size_t, since a negative index cast that way would
    // become a huge one.
    if (mode < 0 || mode >= int(captions.size())) return std::nullopt;
    return captions[size_t(mode)];
}

QString modeCaption(int mode) {
    static const std::array<QString, 6> captions = {
        QStringLiteral("加法运算"), QStringLiteral("减法运算"), QStringLiteral("加减运算"),
        QStringLiteral("乘法运算"), QStringLiteral("除法运算"), QStringLiteral("乘除运算"),
    };
    return mode >= 0 && mode < int(captions.size()) ? captions[size_t(mode)] : QString();
}
