/*
 * Writes check records as CSV bytes. Each check's six own fields are built once by checkFields and
 * put before each of its answers, whose five fields appendAnswer adds, so the columns follow
 * historyCsvHeader. historyCsv does this for a list held in memory, historyCsvStart and
 * historyCsvLines do it a check at a time, and HistoryCsvRows does it from stored rows,
 * remembering the last check's fields. All of them go through the same field writers, so they give
 * the same bytes for the same checks.
 */
#include "record/core/history_csv.h"

#include <algorithm>

namespace {

// Fields are built as UTF-8 bytes: every character the quoting looks for is ASCII, so the bytes
// of a character outside it never look like one.
void appendField(QByteArray& out, QByteArrayView field) {
    const bool quoted = std::any_of(field.begin(), field.end(), [](char c) {
        return c == ',' || c == '"' || c == '\n' || c == '\r';
    });
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-3", "+12", "3……2": what a pupil types as an answer, which a spreadsheet reads as text.
bool isPlainNumber(QByteArrayView text) {
    static constexpr QByteArrayView Remainder = "\xE2\x80\xA6\xE2\x80\xA6"; // ……
    // Accepts an optional sign, one or more digits, and optionally the remainder mark followed by
    // more digits: "+12", "-3" and "3……2" pass, while "-", "3……" and "3.5" do not.
    qsizetype at = text.startsWith('+') || text.startsWith('-') ? 1 : 0;
    const auto digits = [&text, &at]() {
        const qsizetype from = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > from;
    };
    if (!digits()) return false;
    if (at == text.size()) return true;
    if (!text.sliced(at).startsWith(Remainder)) return false;
    at += Remainder.size();
    return digits() && at == text.size();
}

// Typed text that could start a formula, made inert; "-3" stays a number.
void appendTyped(QByteArray& out, QByteArrayView text) {
    // The apostrophe is added before quoting, so "=1,2" is written as '=1,2 inside quotes.
    const bool formula = !text.isEmpty() && QByteArrayView("=+-@\t\r").contains(text.front());
    if (!formula || isPlainNumber(text)) {
        appendField(out, text);
        return;
    }
    appendField(out, '\'' + text.toByteArray());
}

void appendLineEnd(QByteArray& out) {
    out += "\r\n";
}

QByteArray checkFields(QByteArrayView pupil, QByteArrayView checkedAt, QByteArrayView sheetCode,
                       QByteArrayView recipe, std::optional<qint64> milliseconds, int attempt) {
    QByteArray fields;
    appendTyped(fields, pupil);
    fields += ',';
    appendField(fields, checkedAt);
    fields += ',';
    appendField(fields, sheetCode);
    fields += ',';
    appendField(fields, recipe);
    fields += ',';
    // Milliseconds become whole seconds rounded half up: 1499 gives 1 and 1500 gives 2. With no
    // time the field stays empty, but its comma is still written.
    if (milliseconds) fields += QByteArray::number((*milliseconds + 500) / 1000);
    // The trailing comma lets the answer's fields follow directly.
    fields += ',' + QByteArray::number(attempt) + ',';
    return fields;
}

void appendAnswer(QByteArray& out, int slot, QByteArrayView question, QByteArrayView given,
                  QByteArrayView expected, bool right) {
    out += QByteArray::number(slot);
    out += ',';
    appendField(out, question);
    out += ',';
    appendTyped(out, given);
    out += ',';
    appendField(out, expected);
    out += right ? ",\xE5\xAF\xB9" : ",\xE9\x94\x99"; // 对, 错
    appendLineEnd(out);
}

QByteArray timeField(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate).toUtf8();
}

} // namespace

QStringList historyCsvHeader() {
    return {QStringLiteral("学生"),     QStringLiteral("检查时间"),   QStringLiteral("卷号"),
            QStringLiteral("题型"),     QStringLiteral("用时（秒）"), QStringLiteral("第几次"),
            QStringLiteral("题号"),     QStringLiteral("题目"),       QStringLiteral("答案"),
            QStringLiteral("正确答案"), QStringLiteral("对错")};
}

QByteArray historyCsvStart() {
    QByteArray start = QByteArrayLiteral("\xEF\xBB\xBF");
    const QStringList header = historyCsvHeader();
    for (const QString& field : header) {
        // Elements are compared by address, so a comma goes before every field but the first.
        if (&field != &header.front()) start += ',';
        appendField(start, field.toUtf8());
    }
    appendLineEnd(start);
    return start;
}

QByteArray historyCsvLines(const CheckRecord& check) {
    const QByteArray fields =
        checkFields(check.pupil.toUtf8(), timeField(check.checkedAt), check.sheetCode.toUtf8(),
                    check.recipe.toUtf8(), check.milliseconds, check.attempt);
    QByteArray lines;
    // A check with no answers writes no lines.
    for (const AnsweredQuestion& a : check.answers) {
        lines += fields;
        appendAnswer(lines, a.slot, a.question.toUtf8(), a.given.toUtf8(), a.expected.toUtf8(),
                     a.right);
    }
    return lines;
}

void HistoryCsvRows::append(QByteArray& out, const StoredAnswer& row) {
    // m_check starts at -1, so the first row always works out its check's fields, and later rows
    // of the same check reuse them.
    if (row.check != m_check) {
        // The time is read and written again as a check read whole would be, so that both ways
        // give the same file.
        const QDateTime checkedAt =
            QDateTime::fromString(QString::fromUtf8(row.checkedAt), Qt::ISODate);
        m_checkFields = checkFields(row.pupil, timeField(checkedAt), row.sheetCode, row.recipe,
                                    row.milliseconds, row.attempt);
        m_check = row.check;
    }
    out += m_checkFields;
    appendAnswer(out, row.slot, row.question, row.given, row.expected, row.right);
}

QByteArray historyCsv(const QList<CheckRecord>& checks) {
    QByteArray bytes = historyCsvStart();
    for (const CheckRecord& check : checks)
        bytes += historyCsvLines(check);
    return bytes;
}
