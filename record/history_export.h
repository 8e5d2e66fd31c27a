#pragma once

#include <QString>

// The record of every pupil, or of one, as CSV (see historyCsv) in a file, read and written a
// check at a time so that a record of any size takes little memory. The file is the owner's
// alone, written whole or not at all; a device such as a pipe is written straight. A record that
// cannot be written to (a read-only folder or file) is read as it stands; a missing record is an
// empty one, and nothing is made in the data folder for it.
struct HistoryExport {
    bool done = false;
    QString problem;   // one line, when not done
    QString keptAside; // where a damaged record was put, when one was met
};

HistoryExport exportHistory(const QString& folder, const QString& pupil, const QString& path);
