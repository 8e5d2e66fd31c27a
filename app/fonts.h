#pragma once

#include <QFont>

// The program's one typeface, on screen and on paper: a CJK face, in which the Chinese texts and
// the digits share one look.
QFont cjkFont(int pixelSize);
