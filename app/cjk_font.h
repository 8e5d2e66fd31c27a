#pragma once

#include <QFont>
#include <QStringList>

// The Chinese face of the windows and the printed pages, at a pixel size. The package asks for
// either of two CJK fonts; the first of them that is installed is used, so digits and Chinese
// text come from one face with metrics close to what the layout was drawn for. With neither,
// fontconfig picks its own.
inline QFont cjkFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    return font;
}
