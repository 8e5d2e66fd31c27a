#include "print/print_preview.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "print/core/snapshot_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <limits>

namespace {

// Three device pixels per screen pixel print at 288 dpi: text as sharp as a laser page needs.
constexpr qreal SnapshotScale = 3.0;
constexpr int JpegQuality = 95;
constexpr double MetresPerInch = 0.0254;

QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", JpegQuality);
    return bytes;
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows the picture the bytes hold in 图片框1; empty or unreadable bytes leave the box empty.
void showPicture(PrintContext& preview, const QByteArray& bytes) {
    preview.picture = bytes;
    QLabel& box = *preview.pictureBox;
    // The snapshot is denser than the screen; shown across the box at the screen's own density,
    // smoothly reduced, so that it is neither cut off nor jagged. The decoder reduces it as it
    // reads, without the full-size image and a scaled copy of it.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const qreal screenScale = box.devicePixelRatioF();
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(qRound(box.width() * screenScale),
                                         std::numeric_limits<int>::max(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        box.clear();
        return;
    }
    QPixmap shown = QPixmap::fromImage(image);
    shown.setDevicePixelRatio(screenScale);
    box.setPixmap(shown);
}

} // namespace

QImage snapshotOf(QWidget& window) {
    const qreal scale = qMax(SnapshotScale, window.devicePixelRatioF());
    QImage image(window.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // The density goes into the file, so other programs too show and print it at screen size.
    const int dotsPerMetre = qRound(96.0 * scale / MetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(window.palette().color(QPalette::Window));
    window.render(&image);
    return image;
}

QString snapshotPath(const QString& directory) {
    if (directory.isEmpty()) return QString();
    return QDir(directory).filePath(QStringLiteral("1.jpg"));
}

void OpenPrintPreview(MainContext& window) {
    {
        const QByteArray snapshot = encodeJpeg(snapshotOf(*window.controls.window));
        // An installed program's data directory may not exist yet.
        const QString directory = window.platform.snapshotDir;
        if (!directory.isEmpty() && QDir().mkpath(directory))
            replaceFile(snapshotPath(directory), snapshot);
        window.openPrintWindow(snapshot);
    }
    // The snapshot, its decoded and scaled copies and the printer are gone with the window, but
    // the allocator keeps their tens of megabytes for itself. They go back to the system once
    // the program has rested a while: a "打印" clicked again before then reuses them instead of
    // faulting in thousands of fresh pages.
    window.memoryRelease.start();
}

void LoadPreviewImage(PrintContext& preview) {
    const QByteArray stored = readWholeFile(snapshotPath(preview.platform.snapshotDir));
    // When the directory is read-only the file holds an older worksheet or nothing. Show the file
    // only when it holds the snapshot just taken, so an old worksheet is never previewed and
    // printed as the new one.
    const QByteArray& fresh = preview.snapshot;
    showPicture(preview, fresh.isEmpty() || stored == fresh ? stored : fresh);
}

void ClosePrintPreview(PrintContext& preview) {
    preview.printWindow->close();
}
