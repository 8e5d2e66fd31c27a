#include "print/core/sheet_text.h"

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
