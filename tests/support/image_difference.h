#pragma once

#include <QSize>

class QImage;

// The mean over all pixels and the three colour channels of the absolute difference of two
// pictures, 0 … 255, both first reduced smoothly to `size` (a quarter of the reference's size
// when none is given). Two pictures of the same window differ by a level or two (JPEG, and text
// drawn at another density); two different windows by far more.
double meanDifference(const QImage& picture, const QImage& reference, QSize size = {});
