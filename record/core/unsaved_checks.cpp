/*
 * Writes a list of checks as one JSON object tagged with a kind and its array of checks, and reads
 * such an object back. Each check becomes an object of its fields and answers, its time in UTC ISO
 * text and its milliseconds as a decimal string. Reading gives nothing for the whole file if the
 * kind differs or any one check has an unreadable time or milliseconds, so a partly read list is
 * never returned.
 */
#include "record/core/unsaved_checks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The tag readUnsavedChecksJson requires; a JSON file without this exact kind is refused.
const QString Kind = QStringLiteral("vevuzov unsaved checks");

QJsonObject answerObject(const AnsweredQuestion& answer) {
    return {{QStringLiteral("slot"), answer.slot},
            {QStringLiteral("question"), answer.question},
            {QStringLiteral("given"), answer.given},
            {QStringLiteral("expected"), answer.expected},
            {QStringLiteral("right"), answer.right}};
}

QJsonObject checkObject(const CheckRecord& check) {
    QJsonArray answers;
    for (const AnsweredQuestion& answer : check.answers)
        answers.append(answerObject(answer));
    // Qt::ISODate keeps whole seconds only, so any milliseconds of checkedAt are lost on the way
    // out.
    QJsonObject object{{QStringLiteral("pupil"), check.pupil},
                       {QStringLiteral("checkedAt"), check.checkedAt.toUTC().toString(Qt::ISODate)},
                       {QStringLiteral("code"), check.sheetCode},
                       {QStringLiteral("recipe"), check.recipe},
                       {QStringLiteral("answers"), answers}};
    // Milliseconds as text: a double would round a long time.
    if (check.milliseconds)
        object.insert(QStringLiteral("milliseconds"), QString::number(*check.milliseconds));
    return object;
}

// Missing text fields read back as empty strings and missing answer fields as 0, empty or false;
// only the time and a present milliseconds value can refuse a check.
std::optional<CheckRecord> checkOf(const QJsonObject& object) {
    CheckRecord check;
    check.pupil = object.value(QStringLiteral("pupil")).toString();
    check.checkedAt =
        QDateTime::fromString(object.value(QStringLiteral("checkedAt")).toString(), Qt::ISODate);
    // An absent or malformed time fails here, which also turns away an object that was never a
    // check.
    if (!check.checkedAt.isValid()) return std::nullopt;
    check.sheetCode = object.value(QStringLiteral("code")).toString();
    check.recipe = object.value(QStringLiteral("recipe")).toString();
    if (object.contains(QStringLiteral("milliseconds"))) {
        bool ok = false;
        check.milliseconds =
            object.value(QStringLiteral("milliseconds")).toString().toLongLong(&ok);
        // toLongLong refuses anything but an integer string, such as "12.5"; a JSON number reads
        // as an empty string and is refused too.
        if (!ok) return std::nullopt;
    }
    for (const QJsonValue& value : object.value(QStringLiteral("answers")).toArray()) {
        const QJsonObject a = value.toObject();
        check.answers.append({a.value(QStringLiteral("slot")).toInt(),
                              a.value(QStringLiteral("question")).toString(),
                              a.value(QStringLiteral("given")).toString(),
                              a.value(QStringLiteral("expected")).toString(),
                              a.value(QStringLiteral("right")).toBool()});
    }
    return check;
}

} // namespace

QByteArray unsavedChecksJson(const QList<CheckRecord>& checks) {
    QJsonArray list;
    for (const CheckRecord& check : checks)
        list.append(checkObject(check));
    return QJsonDocument(
               QJsonObject{{QStringLiteral("kind"), Kind}, {QStringLiteral("checks"), list}})
        .toJson();
}

std::optional<QList<CheckRecord>> readUnsavedChecksJson(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Bytes that are not JSON give an empty document whose missing kind fails this comparison.
    if (document.object().value(QStringLiteral("kind")).toString() != Kind) return std::nullopt;
    QList<CheckRecord> checks;
    for (const QJsonValue& value : document.object().value(QStringLiteral("checks")).toArray()) {
        const std::optional<CheckRecord> check = checkOf(value.toObject());
        // One unreadable check refuses the whole list.
        if (!check) return std::nullopt;
        checks.append(*check);
    }
    return checks;
}
