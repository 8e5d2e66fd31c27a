#include "print/preview_picture.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "print/print_preview.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <limits>

namespace {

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

void LoadPreviewImage(PrintContext& preview) {
    // When the directory is read-only the file holds an older worksheet or nothing, so an old
    // worksheet would be previewed and printed as the new one. The snapshot just taken is what
    // the file holds when it could be written, so it is shown as it is, and the file is read only
    // when there is no fresh snapshot.
    const QByteArray& fresh = preview.snapshot;
    showPicture(preview, fresh.isEmpty() ? readWholeFile(snapshotPath(preview.platform.snapshotDir))
                                         : fresh);
}

void ClosePrintPreview(PrintContext& preview) {
    preview.printWindow->close();
}
