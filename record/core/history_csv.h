#pragma once

#include "record/core/check_record.h"

#include <QByteArray>
#include <QList>

// The whole record as CSV for a spreadsheet: UTF-8 after a byte order mark (so that spreadsheet
// programs read the Chinese as such), lines ended by CRLF, one header line and then one line per
// answered question, checks oldest first:
//
//   学生,检查时间,卷号,题型,用时（秒）,第几次,题号,题目,答案,正确答案,对错
//
// The time is UTC (ISO 8601). A field with a comma, a quote or a line break is quoted. Text a
// pupil typed (names and answers) that a spreadsheet would take for a formula (=, +, -, @ first,
// and not a plain number) starts with an apostrophe, so that opening the file runs nothing.
QByteArray historyCsv(const QList<CheckRecord>& checks);

// The same file a check at a time, for a record too large to hold: the start (byte order mark
// and header line), then each check's lines in turn.
QByteArray historyCsvStart();
QByteArray historyCsvLines(const CheckRecord& check);

// The same lines made from the file's rows as they are read, a row at a time: the fastest way
// from a record of any size to its file. Each check's own fields are worked out once.
class HistoryCsvRows {
public:
    void append(QByteArray& out, const StoredAnswer& row);

private:
    qint64 m_check = -1;
    QByteArray m_checkFields; // the check's fields, ready to start each of its lines
};

// The header's fields, in order.
QStringList historyCsvHeader();
