/*
 * Makes a folder with no free space. The constructor mounts a 200 KB tmpfs over a temporary
 * folder, optionally writes one earlier file into it, then fills the rest with a filler file. The
 * destructor detaches the mount. Without root, or when the mount fails, m_reason explains why.
 */
#include "full_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk(const QString& earlierName, const QByteArray& earlierBytes) {
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("mounting a small tmpfs for a full disk needs root");
        return;
    }
    const QByteArray path = QFile::encodeName(m_dir.path());
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=200k,mode=0700") != 0) {
        m_reason = QStringLiteral("cannot mount a tmpfs: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
    // The earlier file is written before filling so that it gets room. A failed open or write is
    // ignored.
    if (!earlierName.isEmpty()) {
        QFile earlier(filePath(earlierName));
        if (earlier.open(QIODevice::WriteOnly)) earlier.write(earlierBytes);
    }
    // Written straight to the descriptor, a block at a time, until there is no room for a byte.
    const int fd =
        ::open(QFile::encodeName(filePath(Filler)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // If the filler cannot be created, the disk stays mounted but not full.
    if (fd < 0) return;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Single-byte writes take whatever room the block writes left behind.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
}

FullDisk::~FullDisk() {
    // A lazy unmount does not fail on files still open. It runs before the members are destroyed,
    // so the temporary folder is removed after the unmount.
    if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QStringList FullDisk::entries() const {
    return QDir(m_dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}
