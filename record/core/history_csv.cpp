#include "record/core/history_csv.h"

#include <QRegularExpression>

namespace {

QString quoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Typed text that could start a formula, made inert; "-3" stays a number.
QString typed(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(……[0-9]+)?$"));
    if (text.isEmpty()) return text;
    const QChar first = text.front();
    const bool formula = first == u'=' || first == u'+' || first == u'-' || first == u'@' ||
                         first == u'\t' || first == u'\r';
    return formula && !number.match(text).hasMatch() ? u'\'' + text : text;
}

} // namespace

QStringList historyCsvHeader() {
    return {QStringLiteral("学生"),     QStringLiteral("检查时间"),   QStringLiteral("卷号"),
            QStringLiteral("题型"),     QStringLiteral("用时（秒）"), QStringLiteral("第几次"),
            QStringLiteral("题号"),     QStringLiteral("题目"),       QStringLiteral("答案"),
            QStringLiteral("正确答案"), QStringLiteral("对错")};
}

namespace {

void addLine(QString& text, const QStringList& fields) {
    QStringList cells;
    for (const QString& field : fields)
        cells << quoted(field);
    text += cells.join(u',') + QStringLiteral("\r\n");
}

} // namespace

QByteArray historyCsvStart() {
    QString text;
    addLine(text, historyCsvHeader());
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray historyCsvLines(const CheckRecord& check) {
    QString text;
    const QString seconds =
        check.milliseconds ? QString::number((*check.milliseconds + 500) / 1000) : QString();
    for (const AnsweredQuestion& a : check.answers)
        addLine(text, {typed(check.pupil), check.checkedAt.toUTC().toString(Qt::ISODate),
                       check.sheetCode, check.recipe, seconds, QString::number(check.attempt),
                       QString::number(a.slot), a.question, typed(a.given), a.expected,
                       a.right ? QStringLiteral("对") : QStringLiteral("错")});
    return text.toUtf8();
}

QByteArray historyCsv(const QList<CheckRecord>& checks) {
    QByteArray bytes = historyCsvStart();
    for (const CheckRecord& check : checks)
        bytes += historyCsvLines(check);
    return bytes;
}
