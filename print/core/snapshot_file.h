#pragma once

#include <QByteArray>
#include <QString>

// Where the snapshot "1.jpg" lives and how it is written.

// The directory the snapshot goes to. A program started from its build tree writes beside its
// executable. An installed one (its directory is installedBinDir, the install prefix's bin/ as
// configured) writes into the user's application data directory instead: a system directory is
// no place for it, an ordinary user cannot write there, and removing the package would leave
// root's file behind.
QString snapshotDirectory(const QString& programDir, const QString& installedBinDir,
                          const QString& appDataDir);

// The user's data directory for a program named appName, by the XDG rule: $XDG_DATA_HOME when it
// is an absolute path (a relative one is ignored), else $HOME/.local/share when HOME is absolute.
// Empty when neither is: a relative or unset HOME would put the file under whatever directory
// the program happens to run in, or under the root directory.
QString userDataDirectory(const QString& xdgDataHome, const QString& home, const QString& appName);

// Replaces the directory entry at path with a plain file holding bytes: the bytes go to a new
// file beside it, which is then renamed over the name. A symbolic link at path is replaced, never
// written through, so its target stays as it was. When anything fails (the name is a directory,
// the disk is full, the directory is not writable) nothing is left half-written, the earlier
// entry stays, and the result is false.
bool replaceFile(const QString& path, const QByteArray& bytes);

// True when a file written whole may take the name: nothing is there, or a regular file (a link
// to one included, which is followed). A device node, a FIFO, a socket or a directory is never
// replaced by a file.
bool mayWriteFileAt(const QString& path);
