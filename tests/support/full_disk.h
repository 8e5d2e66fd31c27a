#pragma once

// A folder on a disk that is full: a small tmpfs mounted for the object's life and filled to
// the last byte, where a print job into a file finds no room. Mounting needs root; otherwise
// isMounted() is false and skipReason() says why, for QSKIP.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class FullDisk {
public:
    // earlierName, when given, is a file put there with earlierBytes before the disk fills up.
    explicit FullDisk(const QString& earlierName = QString(),
                      const QByteArray& earlierBytes = QByteArray());
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_reason; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Every entry of the folder, hidden ones included, by name.
    QStringList entries() const;
    static inline const QString Filler = QStringLiteral("filler");

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
