/*
 * Reads and writes the teacher's page choices as text: per-page counts, writing-line fields and a
 * title. FieldNames is the one list that every field function indexes by HeaderField number, so
 * its order must stay the enum's.
 */
#include "print/core/page_options.h"

#include "base/core/echo_text.h"
#include "base/core/readings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Typed names must match these exactly, with no trailing "：".
const QString FieldNames[HeaderFieldCount] = {QStringLiteral("姓名"),    QStringLiteral("班级"),
                                              QStringLiteral("日期"),    QStringLiteral("得分"),
                                              QStringLiteral("用时"),    QStringLiteral("对题数"),
                                              QStringLiteral("家长签字")};

} // namespace

QString headerFieldName(HeaderField field) {
    return FieldNames[int(field)];
}

double writingFieldWeight(const QString& label) {
    // A name is the longest, a signature next; today's four make up the line between them.
    constexpr double Weights[HeaderFieldCount] = {0.32, 0.24, 0.24, 0.20, 0.20, 0.22, 0.30};
    // Labels carry a trailing "：", so they match by prefix; a label that matches no name takes
    // 0.24.
    for (int f = 0; f < HeaderFieldCount; ++f)
        if (label.startsWith(FieldNames[f])) return Weights[f];
    return 0.24;
}

std::optional<int> readPerPage(const QString& text) {
    const std::optional<qint64> number = readWholeNumber(text.trimmed());
    // A number outside the choices, such as 30, gives nothing rather than the nearest choice.
    if (!number || !PerPageChoices.contains(int(*number))) return std::nullopt;
    return int(*number);
}

std::optional<QList<HeaderField>> readHeaderFields(const QString& text, QString* problem) {
    static const QRegularExpression separators(QStringLiteral("[,，、\\s]+"));
    // Fields are kept as flags by field number, so a repeated name counts once and the result
    // follows the enum's order, not the typing: "得分、姓名、得分" gives Name, then Score.
    QList<bool> chosen(HeaderFieldCount, false);
    const QStringList names = text.split(separators, Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const auto* found = std::find(std::begin(FieldNames), std::end(FieldNames), name);
        // One unknown name rejects the whole list.
        if (found == std::end(FieldNames)) {
            if (problem)
                *problem = QStringLiteral("未知的栏目“%1”：可选 %2")
                               .arg(echoText(name), allHeaderFieldNames());
            return std::nullopt;
        }
        chosen[int(found - std::begin(FieldNames))] = true;
    }
    // Text of separators alone, such as " ,、", splits to no names and lands here.
    if (names.isEmpty()) {
        if (problem) *problem = QStringLiteral("请至少给出一个栏目，如“姓名,得分”");
        return std::nullopt;
    }
    QList<HeaderField> fields;
    for (int f = 0; f < HeaderFieldCount; ++f)
        if (chosen[f]) fields << HeaderField(f);
    return fields;
}

QString allHeaderFieldNames() {
    return QStringList(std::begin(FieldNames), std::end(FieldNames)).join(u'、');
}

QString headerFieldsText(const QList<HeaderField>& fields) {
    QStringList names;
    for (const HeaderField field : fields)
        names << headerFieldName(field);
    return names.join(u',');
}

QString titleProblem(const QString& title) {
    // size() counts UTF-16 units, so a character beyond the Basic Multilingual Plane counts twice.
    if (title.size() > LongestTitle)
        return QStringLiteral("标题太长：最多 %1 个字").arg(LongestTitle);
    for (const QChar c : title)
        if (c.category() == QChar::Other_Control || c == u'\u2028' || c == u'\u2029')
            return QStringLiteral("标题“%1”中有控制字符或换行：标题只能是一行文字")
                .arg(echoText(title));
    return {};
}

QStringList pngPaths(const QString& prefix, int pages) {
    QStringList paths;
    // Numbered from 1: prefix "set" and 2 pages give set-1.png and set-2.png; 0 pages give none.
    for (int page = 1; page <= pages; ++page)
        paths << QStringLiteral("%1-%2.png").arg(prefix).arg(page);
    return paths;
}
