#include "print/print_preview.h"

#include "app/main_context.h"
#include "app/platform.h"
#include "print/core/snapshot_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Three device pixels per screen pixel print at 288 dpi: text as sharp as a laser page needs.
constexpr qreal SnapshotScale = 3.0;
constexpr int JpegQuality = 95;
constexpr int SnapshotBandHeight = 32;
constexpr double MetresPerInch = 0.0254;

QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", JpegQuality);
    return bytes;
}

// An RGB32 image whose pixels lie in a mapping of their own, handed back to the system the
// moment the image is freed. The snapshot's 13 MB would otherwise stay in the C library's heap
// and go back to the system at the rest after a print, and the next "打印" would fault in some
// 3,300 fresh pages again: tens of milliseconds on a virtual machine. Huge pages, where the
// system grants them, make that a handful of faults, about a millisecond, on every click.
// Without them the mapping would fault in every page afresh on every click, where the heap lets
// a repeat click reuse its pages.
QImage rgb32OnOwnPages(QSize size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    static const bool hugePagesGranted = [] {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
    }();
    constexpr size_t HugePage = size_t(2) << 20;
    const qsizetype bytesPerLine = qsizetype(qMax(size.width(), 0)) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(qMax(size.height(), 0));
    if (hugePagesGranted && bytes >= HugePage) {
        // One huge page longer than the pixels, so that they can start on a huge page's
        // boundary; the pages before and after them are never touched and take no memory.
        struct Mapping {
            void* start;
            size_t length;
        };
        const size_t length = bytes + HugePage;
        void* start =
            mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start != MAP_FAILED) {
            const quintptr pixels = (quintptr(start) + HugePage - 1) & ~quintptr(HugePage - 1);
            madvise(reinterpret_cast<void*>(pixels), bytes, MADV_HUGEPAGE);
            auto* mapping = new Mapping{start, length};
            QImage image(
                reinterpret_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
                QImage::Format_RGB32,
                [](void* info) {
                    auto* freed = static_cast<Mapping*>(info);
                    munmap(freed->start, freed->length);
                    delete freed;
                },
                mapping);
            if (!image.isNull()) return image;
            munmap(start, length);
            delete mapping;
        }
    }
#endif
    return QImage(size, QImage::Format_RGB32);
}

} // namespace

QImage snapshotOf(QWidget& window) {
    const qreal scale = qMax(SnapshotScale, window.devicePixelRatioF());
    QImage image = rgb32OnOwnPages(window.size() * scale);
    image.setDevicePixelRatio(scale);
    // The density goes into the file, so other programs too show and print it at screen size.
    const int dotsPerMetre = qRound(96.0 * scale / MetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(window.palette().color(QPalette::Window));
    // A band at a time: in one pass the painter lays out the clip of the window's hundreds of
    // opaque children over the whole height, megabytes that the rest after a print hands back
    // and the next click faults in afresh. The bands give the very same pixels.
    for (int top = 0; top < window.height(); top += SnapshotBandHeight)
        window.render(&image, QPoint(0, top), QRegion(0, top, window.width(), SnapshotBandHeight));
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
        window.calls.openPrintWindow(snapshot);
    }
    // The snapshot's own pages are gone with it. Its decoded and scaled copies, the encoder's
    // buffers and the printer are gone with the window, but the allocator keeps their megabytes
    // for itself. They go back to the system once the program has rested a while: a "打印"
    // clicked again before then reuses them instead of faulting in a thousand fresh pages.
    window.memoryRelease.start();
}
