/*
 * Stamps a check with the pupil and the whole-second UTC time, then saves it.
 */
#include "record/pupil_record.h"

#include <QDateTime>

void PupilRecord::keep(CheckRecord check) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    check.pupil = pupil;
    check.checkedAt = now.addMSecs(-now.time().msec());
    writer.save(std::move(check));
}
