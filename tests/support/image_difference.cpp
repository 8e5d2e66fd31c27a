/*
 * Compares two pictures by scaling both to one small size and averaging their per-channel
 * differences.
 */
#include "image_difference.h"

#include <QImage>

#include <cstdlib>

double meanDifference(const QImage& picture, const QImage& reference, QSize size) {
    // With no size given, an 800×600 reference gives 200×150.
    if (size.isEmpty()) size = reference.size() / 4;
    const auto reduced = [size](const QImage& image) {
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = reduced(picture);
    const QImage b = reduced(reference);
    double sum = 0;
    for (int y = 0; y < size.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) +
                   std::abs(qGreen(rowA[x]) - qGreen(rowB[x])) +
                   std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
    }
    // Dividing by three values per pixel gives an all-black against all-white result of 255.
    return sum / (3.0 * size.width() * size.height());
}
