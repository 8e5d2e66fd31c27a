/*
 * Loads and saves the user's last page choices in settings.ini inside the record folder. Anything
 * absent or unreadable falls back to the PageOptions defaults.
 */
#include "print/page_choices.h"

#include "app/platform.h"
#include "app/print_context.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

const QString PerPageKey = QStringLiteral("pages/perPage");
const QString FieldsKey = QStringLiteral("pages/fields");
const QString TitleKey = QStringLiteral("pages/title");

std::unique_ptr<QSettings> settingsOf(const PrintContext& window) {
    // Without a record folder there is no settings file, so reading gives the defaults and
    // remembering does nothing.
    if (window.platform.recordDir.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(
        QDir(window.platform.recordDir).filePath(QStringLiteral("settings.ini")),
        QSettings::IniFormat);
}

} // namespace

PageOptions RememberedPages(const PrintContext& window) {
    PageOptions pages;
    const auto settings = settingsOf(window);
    if (!settings) return pages;
    // An absent or unreadable per-page value keeps the default.
    pages.perPage = readPerPage(settings->value(PerPageKey).toString()).value_or(pages.perPage);
    if (settings->contains(FieldsKey)) {
        // No field at all is a choice too: a page without a writing line.
        const QString fields = settings->value(FieldsKey).toString();
        pages.fields = fields.isEmpty() ? QList<HeaderField>()
                                        : readHeaderFields(fields).value_or(pages.fields);
    }
    const QString title = settings->value(TitleKey).toString();
    // A stored title is taken only when titleProblem reports nothing about it; otherwise the
    // default title stays.
    if (titleProblem(title).isEmpty()) pages.title = title;
    return pages;
}

void RememberPages(const PrintContext& window, const PageOptions& pages) {
    if (const auto settings = settingsOf(window)) {
        // Per page is stored as text, the form readPerPage reads back.
        settings->setValue(PerPageKey, QString::number(pages.perPage));
        settings->setValue(FieldsKey, headerFieldsText(pages.fields));
        settings->setValue(TitleKey, pages.title);
    }
}
