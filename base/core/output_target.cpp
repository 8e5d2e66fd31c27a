#include "base/core/output_target.h"

#include "base/core/echo_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace {

// Links followed before giving up: as many as the system itself follows.
constexpr int MostLinks = 40;

// The folder part of a path as written, "." for a bare name.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The text of a symbolic link, unchanged: Qt's own answer has its ".." taken away by the text,
// which is not where the system goes when a folder on the way is itself a link.
QString linkText(const QString& path) {
    QByteArray target(4096, '\0');
    const ssize_t size =
        ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
    return size > 0 ? QFile::decodeName(target.left(size)) : QString();
}

// The path the system writes to: every link followed, the last one too when it points to
// nothing yet, and the folder made canonical. Empty when the folder does not exist.
QString resolvedPath(QString path) {
    for (int links = 0; links < MostLinks && QFileInfo(path).isSymLink(); ++links) {
        const QString target = linkText(path);
        if (target.isEmpty()) break;
        path = target.startsWith(u'/') ? target : folderOf(path) + u'/' + target;
    }
    const QString name = path.section(u'/', -1);
    const QString folder = QFileInfo(folderOf(path)).canonicalFilePath();
    if (folder.isEmpty()) return {};
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QFileInfo(path).canonicalFilePath();
    return folder == QStringLiteral("/") ? u'/' + name : folder + u'/' + name;
}

} // namespace

QString outputTargetProblem(const QString& path, const QString& dataFolder,
                            const QStringList& ownNames) {
    const QString data = QFileInfo(dataFolder).canonicalFilePath();
    if (data.isEmpty()) return {}; // no data folder yet: nothing of ours to write over
    const QString target = resolvedPath(path);
    if (target.isEmpty() || !target.startsWith(data + u'/')) return {};
    const QString name = target.mid(data.size() + 1);
    const bool own = std::any_of(ownNames.begin(), ownNames.end(),
                                 [&name](const QString& kept) { return name.startsWith(kept); });
    if (!own && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) return {};
    return QStringLiteral("不能写入“%1”：它是本程序数据文件夹 %2 中已有的文件或保留的名称"
                          "（学习记录、我的题型），请换一个文件名")
        .arg(echoText(path), echoText(QDir::toNativeSeparators(data)));
}
