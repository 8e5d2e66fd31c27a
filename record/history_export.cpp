#include "record/history_export.h"

#include "record/core/check_record.h"
#include "record/core/history_csv.h"
#include "record/record_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace {

// A file the export can write into: a new or plain file through a save file, replaced whole at
// the end; anything else (a device, a pipe) straight, where nothing can be replaced.
std::unique_ptr<QFileDevice> openTarget(const QString& path) {
    const QFileInfo target(path);
    std::unique_ptr<QFileDevice> file;
    if (target.exists() && !QFileInfo(target.canonicalFilePath()).isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) return file;
    // The pupils' answers are as private as the record they come from.
    if (auto* save = dynamic_cast<QSaveFile*>(file.get()))
        save->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

bool finishTarget(QFileDevice& file) {
    if (auto* save = dynamic_cast<QSaveFile*>(&file)) return save->commit();
    const bool flushed = file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    return flushed && file.error() == QFileDevice::NoError;
}

RecordStore::Access accessFor(const QString& folder) {
    const QFileInfo record(QDir(folder).filePath(RecordStore::FileName));
    return QFileInfo(folder).isWritable() && record.isWritable() ? RecordStore::Access::ReadWrite
                                                                 : RecordStore::Access::ReadOnly;
}

} // namespace

HistoryExport exportHistory(const QString& folder, const QString& pupil, const QString& path) {
    HistoryExport result;
    const std::unique_ptr<QFileDevice> file = openTarget(path);
    const auto failed = [&]() {
        result.problem = QStringLiteral("无法写入文件 %1：%2").arg(path, file->errorString());
        if (auto* save = dynamic_cast<QSaveFile*>(file.get())) save->cancelWriting();
        return result;
    };
    if (!file->isOpen()) return failed();
    bool written = file->write(historyCsvStart()) >= 0;
    if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(RecordStore::FileName))) {
        RecordStore store(folder, accessFor(folder));
        // Lines gather in a buffer and go to the file a few hundred at a time.
        constexpr qsizetype Flush = 1 << 20;
        QByteArray lines;
        HistoryCsvRows rows;
        const auto flush = [&]() {
            written = written && file->write(lines) == lines.size();
            lines.clear();
            return written;
        };
        const RecordStore::Outcome outcome =
            store.eachStoredAnswer(pupil, [&](const StoredAnswer& row) {
                rows.append(lines, row);
                return lines.size() < Flush || flush();
            });
        flush();
        result.keptAside = outcome.keptAside;
        if (!outcome.done && written) {
            result.problem = QStringLiteral("读不出学习记录：%1").arg(store.filePath());
            if (auto* save = dynamic_cast<QSaveFile*>(file.get())) save->cancelWriting();
            return result;
        }
    }
    if (!written || !finishTarget(*file)) return failed();
    result.done = true;
    return result;
}
