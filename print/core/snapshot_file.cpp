#include "print/core/snapshot_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

// The directory with links and "." or ".." resolved, so that two spellings of one directory
// compare equal.
QString resolved(const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(dir) : canonical;
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QString snapshotDirectory(const QString& programDir, const QString& installedBinDir,
                          const QString& appDataDir) {
    const bool installed =
        !installedBinDir.isEmpty() && resolved(programDir) == resolved(installedBinDir);
    return installed ? appDataDir : programDir;
}

QString userDataDirectory(const QString& xdgDataHome, const QString& home, const QString& appName) {
    const auto absolute = [](const QString& path) {
        return !path.isEmpty() && QDir::isAbsolutePath(path);
    };
    QString base;
    if (absolute(xdgDataHome))
        base = xdgDataHome;
    else if (absolute(home))
        base = QDir(home).filePath(QStringLiteral(".local/share"));
    if (base.isEmpty()) return QString();
    return QDir::cleanPath(QDir(base).filePath(appName));
}

bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // A new file under a name nobody can guess: NewOnly refuses any entry already there, a link
    // included, so the bytes never go through one.
    QFile file;
    for (int attempt = 0; attempt < 4 && !file.isOpen(); ++attempt) {
        file.setFileName(target.dir().filePath(
            QStringLiteral(".%1.%2")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!file.isOpen()) return false;

    // A full disk may show only as a short write, or not before the data reach the disk.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    std::error_code error;
    if (written) std::filesystem::rename(nativePath(file.fileName()), nativePath(path), error);
    if (!written || error) {
        file.remove();
        return false;
    }
    return true;
}

bool mayWriteFileAt(const QString& path) {
    const QFileInfo target(path);
    // Nothing there, a dangling link included, is a new file.
    return !target.exists() || target.isFile();
}
