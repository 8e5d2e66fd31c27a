/*
 * Converts lengths between the printer's unit codes by their units per inch, to size a printed
 * picture box and place the text line under it.
 */
#include "print/core/print_geometry.h"

#include "base/core/readings.h"

namespace {

double unitsPerInch(int code) {
    switch (code) {
    case ScreenPixel:
        return 96.0;
    case Twip:
        return 1440.0;
    case TenthMillimetre:
    default:
        return 254.0;
    }
}

} // namespace

double ConvertLength(double value, int from, int to) {
    // 96 screen pixels, one inch, give 96 × 254 / 96 = 254 tenths of a millimetre.
    return value * unitsPerInch(to) / unitsPerInch(from);
}

QRect PrintedImageRect(QSize pictureBox) {
    const qint64 width = Trunc(ConvertLength(pictureBox.width(), ScreenPixel, TenthMillimetre));
    const qint64 height = Trunc(ConvertLength(pictureBox.height(), ScreenPixel, TenthMillimetre));
    return QRect(PrintedImageLeft, PrintedImageTop, int(width), int(height));
}

int ClosingTextTop(int pictureBoxHeight) {
    return int(Trunc(ConvertLength(pictureBoxHeight, Twip) + 50.0));
}
