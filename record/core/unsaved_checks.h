#pragma once

#include "record/core/check_record.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Checks the record could not take by the time the window closed, kept as JSON in a file of
// their own: every field of each check, in the order they were made, to be read back into a
// record later.
QByteArray unsavedChecksJson(const QList<CheckRecord>& checks);

// The checks of such a file; none when it is not one.
std::optional<QList<CheckRecord>> readUnsavedChecksJson(const QByteArray& bytes);
