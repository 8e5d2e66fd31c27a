#pragma once

#include <QRect>
#include <QSize>

// Where the picture lands on the printed page. The printer draws in tenths of a millimetre,
// measured from the top-left corner of the page's printable area.

// Length units, by the codes the printing code passes around.
enum LengthUnit : int {
    TenthMillimetre = 0, // the printer's drawing unit
    ScreenPixel = 2,     // a pixel of a 96-dpi screen
    Twip = 20,           // a twentieth of a point
};

// value in the unit `from`, expressed in the unit `to`. An unknown code counts as the drawing
// unit, so a stray code never scales a length to nothing.
double ConvertLength(double value, int from, int to = TenthMillimetre);

inline constexpr int PrintedImageLeft = 50;
inline constexpr int PrintedImageTop = 50;

// The picture of a picture box of this size, drawn at its physical screen size; fractions of a
// unit are cut off, so the picture never grows past its converted size.
QRect PrintedImageRect(QSize pictureBox);

// Where the closing (empty) text is written under a picture box this tall.
int ClosingTextTop(int pictureBoxHeight);
