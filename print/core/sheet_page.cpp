#include "print/core/sheet_page.h"

#include "base/core/mode_captions.h"
#include "base/core/readings.h"
#include "generate/core/option_table.h"
#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"

#include <algorithm>

namespace {

QString rangeText(const Recipe& recipe) {
    const auto captions = rangeCaptions(recipe.mode);
    if (!captions) return QString();
    return captions->max + numberToText(recipe.max) + QStringLiteral("　") + captions->min +
           numberToText(recipe.min);
}

QString numbered(int index) {
    return QStringLiteral("%1：").arg(index + 1);
}

// The grid's question: its numbers and sign apart, and on a key its answer.
PageQuestion gridQuestion(int index, const Question& question, bool withAnswers) {
    return {numbered(index),
            numberToText(question.numbers[0]),
            operatorText(question.operators[0]),
            numberToText(question.numbers[1]),
            withAnswers ? numberToText(valueOf(question).value) : QString(),
            QString()};
}

// An expression with its boxes, or on a key the whole equation.
PageQuestion expressionQuestion(int index, const Question& question, bool withAnswers) {
    PageQuestion page;
    page.number = numbered(index);
    page.text = withAnswers ? keyText(question) : sheetText(question);
    if (withAnswers && question.missing >= 0) {
        // The key's equation is the sheet's with the box filled in.
        page.markFrom = sheetText(question).indexOf(AnswerBox);
        page.markLength = numberToText(pupilAnswer(question).value).size();
    }
    return page;
}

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
QString titleWord(SheetLayout layout, bool withAnswers) {
    switch (layout) {
    case SheetLayout::AsPresented:
        break;
    case SheetLayout::Vertical:
        return withAnswers ? QStringLiteral(" 竖式答案") : QStringLiteral(" 竖式练习");
    case SheetLayout::Written:
        return withAnswers ? QStringLiteral(" 列竖式答案") : QStringLiteral(" 列竖式练习");
    }
    return withAnswers ? QStringLiteral(" 答案") : QStringLiteral(" 练习");
}

// The sheet's questions as 竖式, with their numbers and, across, their texts.
void laidOutQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers) {
    page.worked = withAnswers;
    for (int i = 0; i < SheetQuestionCount; ++i) {
        const Question& question = sheet.questions[size_t(i)];
        page.vertical << verticalLayout(question);
        PageQuestion shown;
        shown.number = numbered(i);
        if (sheet.layout == SheetLayout::Written)
            shown.text = withAnswers ? keyText(question) : expressionText(question);
        page.questions << shown;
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
    const QString title = sheet.practice > 0       ? PracticeTitle
                          : !sheet.parts.isEmpty() ? MixedTitle
                          : classic || sheet.preset < 0 || sheet.preset >= presets().size()
                              ? modeCaption(sheet.recipe.mode)
                              : presets()[sheet.preset].name;
    page.title = title + titleWord(sheet.layout, withAnswers);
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
    page.presentation = presentationOf(sheet);
    page.layout = sheet.layout;
    if (sheet.layout != SheetLayout::AsPresented) {
        laidOutQuestions(page, sheet, withAnswers);
        printMinusSigns(page);
        return page;
    }
    for (int i = 0; i < SheetQuestionCount; ++i) {
        const Question& question = sheet.questions[size_t(i)];
        switch (page.presentation) {
        case Presentation::Grid:
            page.questions << gridQuestion(i, question, withAnswers);
            break;
        case Presentation::Expressions: {
            page.questions << expressionQuestion(i, question, withAnswers);
            if (withAnswers) break;
            const Answer answer = pupilAnswer(question);
            for (const qint64 number : {answer.value, answer.remainder})
                page.boxDigits = std::max(page.boxDigits, int(numberToText(number).size()));
            break;
        }
        }
    }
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
    // texts around the questions.
    QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-−+×÷=/：　"
                                        "年月日星期一二三四五六天练习答案卷号第份()……· 竖式列");
    for (const QString& field : WritingFields)
        characters += field;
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

SheetPage emptyKeyPage(OperationMode mode, const QString& date) {
    SheetPage page;
    page.title = modeCaption(mode) + QStringLiteral(" 答案");
    page.titleNote = date;
    // Empty labels read as 0, and every sign takes 0 and 0 to 0.
    for (int i = 0; i < SheetQuestionCount; ++i)
        page.questions << PageQuestion{numbered(i), {}, {}, {}, QStringLiteral("0"), {}};
    return page;
}
