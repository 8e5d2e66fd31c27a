/*
 * Gives the program's one CJK face at a size in pixels, not points.
 */
#include "app/fonts.h"

QFont cjkFont(int pixelSize) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    return font;
}
