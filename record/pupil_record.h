#pragma once

#include "record/core/check_record.h"
#include "record/record_writer.h"

#include <QString>

// The pupil's record as the main window keeps it: the writer, whose store opens its file on the
// first check, the pupil every check is recorded for, and whether the pupil has been told this
// session that a check could not be recorded.
struct PupilRecord {
    explicit PupilRecord(const QString& folder) : writer(folder) {}
    RecordWriter writer;
    QString pupil = DefaultPupil;
    bool toldNotSaved = false;
    bool pupilsListed = false; // the chooser holds the record's pupils

    // Keeps the check for the chosen pupil, checked now (to the second). Nothing waits on it:
    // the writer saves it beside the click.
    void keep(CheckRecord check);
};
