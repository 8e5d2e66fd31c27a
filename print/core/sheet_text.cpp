#include "print/core/sheet_text.h"

#include "generate/core/sheet_code.h"

#include <QRegularExpression>

namespace {

// An expression as the text says it: a worksheet's boxes after "=" are where the answer goes,
// and the line ends at "=" ("17 ÷ 5 = □……□" says "17 ÷ 5 ="); a box before it is the number
// left out, and stays.
QString questionText(const PageQuestion& question) {
    if (question.text.isEmpty()) {
        QString line =
            question.left + u' ' + question.sign + u' ' + question.right + QStringLiteral(" =");
        if (!question.answer.isEmpty()) line += u' ' + question.answer;
        return line;
    }
    static const QRegularExpression answerBoxes(QStringLiteral("= □(……□)?$"));
    QString line = question.text;
    return line.replace(answerBoxes, QStringLiteral("="));
}

} // namespace

QString pageText(const SheetPage& page) {
    QString text = page.title;
    if (!page.codeText.isEmpty()) text += QStringLiteral("　") + page.codeText;
    text += u'\n';
    int nextSection = 0;
    int sectionEnd = 0;
    for (int i = 0; i < page.questions.size(); ++i) {
        if (i == sectionEnd && nextSection < page.sections.size()) {
            text += page.sections[nextSection].heading + u'\n';
            sectionEnd += page.sections[nextSection].count;
            ++nextSection;
        }
        text += page.questions[i].number + questionText(page.questions[i]) + u'\n';
    }
    return text;
}

namespace {

// The page of a sheet as on screen, one question a line, under the code printed on its paper.
SheetPage linedPage(const Sheet& sheet, std::optional<int> keyNumber) {
    Sheet asPresented = sheet;
    asPresented.layout = SheetLayout::AsPresented;
    SheetPage page =
        keyNumber ? keyPage(asPresented, *keyNumber, QString()) : worksheetPage(asPresented);
    page.codeText.replace(sheetCode(asPresented), sheetCode(sheet));
    return page;
}

} // namespace

QString setText(const QList<Sheet>& sheets, bool withAnswers) {
    QStringList pages;
    for (const Sheet& sheet : sheets)
        pages << pageText(linedPage(sheet, std::nullopt));
    for (int i = 0; withAnswers && i < sheets.size(); ++i)
        pages << pageText(linedPage(sheets[i], i + 1));
    return pages.join(u'\n');
}
