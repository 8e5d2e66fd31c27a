#pragma once

// A folder nothing can be written into, for the object's life: a read-only tmpfs mounted on it
// when running as root (whom permissions do not stop), its write permissions taken away
// otherwise. isReady() is false, and skipReason() says why, when neither works. Given a folder,
// it shows that folder's files instead, read-only (bound onto it as root, copied otherwise).

#include <QString>
#include <QTemporaryDir>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& holding = QString());
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool isReady() const { return m_ready; }
    QString skipReason() const { return m_reason; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_ready = false;
    QString m_reason;
};
