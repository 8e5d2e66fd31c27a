#include "print/core/sheet_page.h"

#include "base/core/mode_captions.h"
#include "base/core/readings.h"
#include "generate/core/option_table.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "print/core/expression_page.h"
#include "print/core/grid_page.h"
#include "print/core/vertical_page.h"

#include <algorithm>

namespace {

// "一、" … "五、" before the headings of a sheet's parts.
const QString PartNumbers = QStringLiteral("一二三四五");

// A sheet of several parts in order has a heading over each part; a shuffled one lists its
// parts under the title.
void describeParts(const Sheet& sheet, SheetPage& page) {
    if (sheet.shuffled) {
        page.rangeText = sheetRecipeInWords(recipeOf(sheet));
        return;
    }
    for (int i = 0; i < sheet.parts.size(); ++i)
        page.sections << PageSection{PartNumbers[i] + QStringLiteral("、") +
                                         partWithCount(sheet.parts[i]),
                                     sheet.parts[i].count};
    page.rangeText =
        QStringLiteral("共 %1 部分，%2 题").arg(sheet.parts.size()).arg(SheetQuestionCount);
}

// The title's last word: what the page is, and how it is set out.
QString titleWord(Presentation presentation, bool withAnswers) {
    switch (presentation) {
    case Presentation::Grid:
    case Presentation::Expressions:
        break;
    case Presentation::Vertical:
        return withAnswers ? QStringLiteral(" 竖式答案") : QStringLiteral(" 竖式练习");
    case Presentation::Written:
        return withAnswers ? QStringLiteral(" 列竖式答案") : QStringLiteral(" 列竖式练习");
    }
    return withAnswers ? QStringLiteral(" 答案") : QStringLiteral(" 练习");
}

// The questions as the page's presentation sets them out.
void fillQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers) {
    switch (page.presentation) {
    case Presentation::Grid:
        return gridQuestions(page, sheet, withAnswers);
    case Presentation::Expressions:
        return expressionQuestions(page, sheet, withAnswers);
    case Presentation::Vertical:
    case Presentation::Written:
        return verticalQuestions(page, sheet, withAnswers);
    }
}

// Paper prints the minus sign as the book does, "−", as wide as "+"; the screen and the codes
// keep the keyboard's "-".
void printMinusSigns(SheetPage& page) {
    const auto print = [](QString& text) { text.replace(u'-', PaperMinus); };
    for (PageQuestion& question : page.questions)
        for (QString* text :
             {&question.left, &question.sign, &question.right, &question.answer, &question.text})
            print(*text);
    for (VerticalLayout& layout : page.vertical)
        print(layout.sign);
}

SheetPage sheetPage(const Sheet& sheet, bool withAnswers) {
    SheetPage page;
    const bool classic = isClassicSheet(sheet);
    const QString unit = unitName(sheet.preset);
    const QString title = sheet.practice > 0       ? PracticeTitle
                          : !sheet.parts.isEmpty() ? MixedTitle
                          : unit.isEmpty()         ? modeCaption(sheet.recipe.mode)
                                                   : unit;
    page.presentation = pagePresentationOf(sheet);
    page.title = title + titleWord(page.presentation, withAnswers);
    // A unit's sheet is headed by the unit's name alone: the recipe in the program's words is the
    // teacher's, on the key.
    page.rangeText = classic       ? rangeText(sheet.recipe)
                     : withAnswers ? recipeInWords(sheet.recipe)
                                   : QString();
    if (!sheet.parts.isEmpty()) describeParts(sheet, page);
    if (sheet.practice > 0)
        page.rangeText =
            PracticeWords + QStringLiteral("：还没掌握的错题在前，后面是同样题型的新题");
    page.codeText = QStringLiteral("卷号：") + sheetCode(sheet);
    fillQuestions(page, sheet, withAnswers);
    printMinusSigns(page);
    return page;
}

// Every word a recipe may put under a title: each option at each of its values, in every mode.
QString recipeCharacters() {
    QString characters;
    for (int m = 0; m < ModeCount; ++m)
        for (const OptionRow& row : optionTable())
            // A range's many values differ only in their digits, which are in already.
            for (quint32 value = 1; value < std::min<quint32>(row.valueCount, 64); ++value) {
                Recipe recipe{OperationMode(m), 0, 0, {}};
                row.set(recipe.options, value);
                characters += optionInWords(recipe, row.option);
            }
    for (const Preset& preset : presets())
        characters += preset.name + recipeInWords(preset.recipe);
    return characters;
}

} // namespace

QString pageCharacters() {
    // The codes' letters and digits, the signs, the key's date ("2024年5月1日星期三") and the
    // texts around the questions, the 又 of a mixed number.
    QString characters =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-−+×÷=/：　又"
                       "年月日星期一二三四五六天练习答案卷号第份()……· 竖式列页，续");
    for (int f = 0; f < HeaderFieldCount; ++f)
        characters += headerFieldName(HeaderField(f));
    characters += MixedTitle + PartNumbers + QStringLiteral("、（）；共部分题打乱顺序");
    for (int m = 0; m < ModeCount; ++m) {
        characters += modeCaption(OperationMode(m));
        for (const auto& captions :
             {rangeCaptions(OperationMode(m)), rangeBounds(OperationMode(m))})
            if (captions) characters += captions->max + captions->min;
    }
    return characters + recipeCharacters();
}

SheetPage worksheetPage(const Sheet& sheet) {
    SheetPage page = sheetPage(sheet, false);
    page.writingLine = true;
    return page;
}

SheetPage keyPage(const Sheet& sheet, int number, const QString& date) {
    SheetPage page = sheetPage(sheet, true);
    page.titleNote = date;
    if (number > 0) page.codeText.prepend(QStringLiteral("第 %1 份　").arg(number));
    return page;
}

namespace {

// The questions from first on, as many as a page holds, with the parts of their sections; a part
// that began on an earlier page goes on under its heading and "（续）".
SheetPage questionsFrom(const SheetPage& page, int first) {
    SheetPage part = page;
    part.questions = page.questions.mid(first, page.perPage);
    part.sections.clear();
    const int end = first + int(part.questions.size());
    int start = 0;
    for (const PageSection& section : page.sections) {
        const int from = std::max(start, first);
        const int to = std::min(start + section.count, end);
        if (from < to)
            part.sections << PageSection{start < first ? section.heading + QStringLiteral("（续）")
                                                       : section.heading,
                                         to - from};
        start += section.count;
    }
    return part;
}

// A page that goes on from the first: the sheet's title and its place on the info line, the
// code beside them, and no header else.
void continued(SheetPage& page, int number, int count) {
    page.rangeText =
        QStringLiteral("%1（第 %2 页，共 %3 页）").arg(page.title).arg(number).arg(count);
    page.title.clear();
    page.subtitle.clear();
    page.titleNote.clear();
    page.writingLine = false;
}

QList<SheetPage> pagesOf(SheetPage page, const PageOptions& options) {
    page.fields.clear();
    for (const HeaderField field : options.fields)
        page.fields << headerFieldName(field) + QStringLiteral("：");
    page.writingLine = page.writingLine && !page.fields.isEmpty();
    if (!options.title.isEmpty()) {
        page.subtitle = page.title;
        page.title = options.title;
    }
    const bool vertical = !page.vertical.isEmpty();
    page.perPage = vertical ? DefaultPerPage : options.perPage;
    if (page.perPage >= DefaultPerPage) return {page};
    QList<SheetPage> pages;
    const int count = int((page.questions.size() + page.perPage - 1) / page.perPage);
    for (int first = 0; first < page.questions.size(); first += page.perPage) {
        pages << questionsFrom(page, first);
        if (first > 0) continued(pages.last(), int(pages.size()), count);
    }
    return pages;
}

// Pages at 100 a page two to a sheet of paper, in order; any other page alone.
QList<PaperPage> papersOf(const QList<SheetPage>& pages) {
    QList<PaperPage> papers;
    for (const SheetPage& page : pages) {
        if (!papers.isEmpty() && page.perPage == TwoSheetsPerPage &&
            papers.last().sheets.size() == 1 &&
            papers.last().sheets.first().perPage == TwoSheetsPerPage)
            papers.last().sheets << page;
        else
            papers << PaperPage{{page}};
    }
    return papers;
}

} // namespace

QList<SheetPage> worksheetPages(const Sheet& sheet, const PageOptions& options) {
    return pagesOf(worksheetPage(sheet), options);
}

QList<SheetPage> keyPages(const Sheet& sheet, int number, const QString& date,
                          const PageOptions& options) {
    return pagesOf(keyPage(sheet, number, date), options);
}

QList<PaperPage> setPapers(const QList<Sheet>& sheets, bool keys, const QString& date,
                           const PageOptions& options) {
    QList<SheetPage> worksheets;
    for (const Sheet& sheet : sheets)
        worksheets << worksheetPages(sheet, options);
    QList<PaperPage> papers = papersOf(worksheets);
    QList<SheetPage> answers;
    for (int i = 0; keys && i < sheets.size(); ++i)
        answers << keyPages(sheets[i], i + 1, date, options);
    return papers << papersOf(answers);
}

SheetPage emptyKeyPage(OperationMode mode, const QString& date) {
    SheetPage page;
    page.title = modeCaption(mode) + QStringLiteral(" 答案");
    page.titleNote = date;
    // Empty labels read as 0, and every sign takes 0 and 0 to 0.
    for (int i = 0; i < SheetQuestionCount; ++i)
        page.questions << PageQuestion{questionNumber(i), {}, {}, {}, QStringLiteral("0"), {}};
    return page;
}
