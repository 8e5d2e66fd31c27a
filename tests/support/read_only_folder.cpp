/*
 * Makes a temporary folder that cannot be written, in one of three ways. As root with a holding
 * folder, it bind-mounts that folder and remounts it read-only. As root without one, it mounts an
 * empty read-only tmpfs. Otherwise it copies the holding folder's files and removes the owner's
 * write permission. m_ready is set only when these steps succeed; otherwise m_reason says why. The
 * destructor undoes either the mount or the permission change.
 */
#include "read_only_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(const QString& holding) {
    const QByteArray path = QFile::encodeName(m_dir.path());
    if (::geteuid() == 0 && !holding.isEmpty()) {
        const QByteArray source = QFile::encodeName(holding);
        if (::mount(source.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_reason = QStringLiteral("cannot bind a folder: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        // Set before the remount, so the destructor still unmounts if making the folder read-only
        // fails.
        m_mounted = true;
        // A bind mount cannot be made read-only in the same call that creates it, so a separate
        // remount with MS_RDONLY is needed.
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0) {
            m_reason = QStringLiteral("cannot make a bound folder read-only: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
    } else if (::geteuid() == 0) {
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_RDONLY, "size=64k,mode=0755") != 0) {
            m_reason = QStringLiteral("cannot mount a read-only tmpfs: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    } else if (!holding.isEmpty()) {
        // Only files are copied, hidden ones included, and subfolders are not. A failed copy is
        // ignored.
        for (const QString& name : QDir(holding).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(QDir(holding).filePath(name), m_dir.filePath(name));
    }
    // Root skips this step because permission bits do not stop root; for root, the read-only mount
    // does the job instead.
    if (::geteuid() != 0 &&
        !QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner)) {
        m_reason = QStringLiteral("cannot take the folder's write permission away");
        return;
    }
    m_ready = true;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // Without a mount, write permission is given back so that the temporary folder can be removed
    // afterwards.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    else
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
