#include "record/kept_files.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    // File systems without the flag: a hard link refuses a taken name just as well.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (link(source.constData(), target.constData()) != 0) return false;
    return unlink(source.constData()) == 0;
}

QString moveToFreshName(const QString& from, const QString& base,
                        const std::function<bool(const QString&)>& taken) {
    // Enough names for every damaged file a day could bring; a folder full of them stops here.
    constexpr int MostNames = 1000;
    for (int n = 1; n <= MostNames; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        if (taken && taken(name)) continue;
        if (moveWithoutReplacing(from, name)) return name;
        if (errno != EEXIST) return QString();
    }
    return QString();
}
