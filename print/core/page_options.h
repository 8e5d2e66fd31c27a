#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a teacher chooses about the pages, apart from the sheets on them: how many questions a
// page holds, the fields of the line the pupil fills in, and a title of the teacher's own. None
// of it is in a sheet's code: the same code gives the same questions on any pages.

// The fields of the writing line, in the order the page shows them.
enum class HeaderField { Name, Class, Date, Score, Time, Correct, Signature };
inline constexpr int HeaderFieldCount = 7;

// "姓名" … "家长签字".
QString headerFieldName(HeaderField field);

// The share of its line a field's label ("姓名：") takes, by how much is written after it.
double writingFieldWeight(const QString& label);

// Questions a page holds: fewer stand larger over more pages; at 100 two sheets share a page.
inline const QList<int> PerPageChoices = {10, 20, 25, 50, 100};
inline constexpr int DefaultPerPage = 50;
inline constexpr int TwoSheetsPerPage = 100;
// Pictures of the pages, in dots per inch.
inline constexpr int DefaultPngDpi = 150;
inline constexpr int LeastPngDpi = 72;
inline constexpr int MostPngDpi = 600;
// The longest own title, in characters: a title stands on one line.
inline constexpr int LongestTitle = 30;

struct PageOptions {
    int perPage = DefaultPerPage;
    QList<HeaderField> fields = {HeaderField::Name, HeaderField::Class, HeaderField::Date,
                                 HeaderField::Score};
    QString title; // empty: the unit's or the mode's name heads the sheet
    friend bool operator==(const PageOptions&, const PageOptions&) = default;
};

// A per-page value as typed ("20", full-width digits too), or nothing when it is not a choice.
std::optional<int> readPerPage(const QString& text);

// A list of fields such as "姓名,用时,家长签字" (commas or "、"), in the page's order; nothing
// when a name is unknown or the list is empty. problem (if given) gets the reason in Chinese.
std::optional<QList<HeaderField>> readHeaderFields(const QString& text, QString* problem = nullptr);
// Every field's name, "姓名、班级、…、家长签字".
QString allHeaderFieldNames();
// The fields as such a list.
QString headerFieldsText(const QList<HeaderField>& fields);

// The title as typed, made one line; the reason in Chinese when it cannot head a page.
QString titleProblem(const QString& title);

// The pictures of a set: "PREFIX-1.png", "PREFIX-2.png" …, one a page.
QStringList pngPaths(const QString& prefix, int pages);
