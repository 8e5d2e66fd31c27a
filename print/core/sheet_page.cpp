#include "print/core/sheet_page.h"

#include "app/core/mode_captions.h"
#include "app/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"

#include <algorithm>

namespace {

QString rangeText(const Sheet& sheet) {
    const auto captions = rangeCaptions(sheet.mode);
    if (!captions) return QString();
    return captions->max + numberToText(sheet.max) + QStringLiteral("　") + captions->min +
           numberToText(sheet.min);
}

QString codeText(const Sheet& sheet) {
    return QStringLiteral("卷号：") + sheetCode(sheet);
}

QString formTitle(const Sheet& sheet) {
    if (sheet.preset >= 0 && sheet.preset < presets().size()) return presets()[sheet.preset].name;
    return modeCaption(sheet.mode);
}

QList<PageQuestion> formQuestions(const Sheet& sheet, bool withAnswers) {
    QList<PageQuestion> questions;
    int number = 0;
    for (const Question& question : sheetQuestionList(sheet)) {
        PageQuestion page;
        page.number = QStringLiteral("%1：").arg(++number);
        page.text = withAnswers ? keyText(question) : sheetText(question);
        questions << page;
    }
    return questions;
}

// Every word a recipe may put under a title, each option set both ways it can be.
QString recipeCharacters() {
    QString characters;
    for (int m = 0; m < ModeCount; ++m) {
        for (const ColumnRule rule : {ColumnRule::Always, ColumnRule::Never}) {
            Recipe recipe{OperationMode(m), 0, 0, {}};
            recipe.options = {rule, rule, true, true, true, true, 0b0101, true, true, true};
            for (int o = 0; o < FormOptionCount; ++o)
                characters += optionInWords(recipe, FormOption(o));
        }
    }
    for (const Preset& preset : presets())
        characters += preset.name + recipeInWords(preset.recipe);
    return characters;
}

} // namespace

QString pageCharacters() {
    // The codes' letters and digits, the signs, the key's date ("2024年5月1日星期三") and the
    // texts around the questions.
    QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-+×÷=/：　"
                                        "年月日星期一二三四五六天练习答案卷号第份()……· ");
    for (const QString& field : WritingFields)
        characters += field;
    for (int m = 0; m < ModeCount; ++m) {
        characters += modeCaption(OperationMode(m));
        if (const auto captions = rangeCaptions(OperationMode(m)))
            characters += captions->max + captions->min;
    }
    return characters + recipeCharacters();
}

QList<PageQuestion> pageQuestions(OperationMode mode, const QuestionTexts& texts,
                                  bool withAnswers) {
    Q_UNUSED(mode);
    const SheetQuestions values = questionsFromTexts(texts);
    QList<PageQuestion> questions;
    for (int q = 1; q <= int(texts.operators.size()); ++q) {
        PageQuestion question{QStringLiteral("%1：").arg(q),
                              texts.operands[2 * q - 2],
                              texts.operators[q - 1],
                              texts.operands[2 * q - 1],
                              QString(),
                              QString()};
        if (withAnswers) question.answer = numberToText(valueOf(values[size_t(q - 1)]).value);
        questions << question;
    }
    return questions;
}

SheetPage worksheetPage(const Sheet& sheet, const QuestionTexts& texts) {
    SheetPage page;
    page.title = modeCaption(sheet.mode) + QStringLiteral(" 练习");
    page.writingLine = true;
    page.rangeText = rangeText(sheet);
    page.codeText = codeText(sheet);
    page.questions = pageQuestions(sheet.mode, texts, false);
    return page;
}

SheetPage keyPage(OperationMode mode, const QuestionTexts& texts, const std::optional<Sheet>& sheet,
                  int number, const QString& date) {
    SheetPage page;
    page.title = modeCaption(mode) + QStringLiteral(" 答案");
    page.titleNote = date;
    if (sheet) {
        page.rangeText = rangeText(*sheet);
        page.codeText = codeText(*sheet);
    }
    if (number > 0) page.codeText.prepend(QStringLiteral("第 %1 份　").arg(number));
    page.questions = pageQuestions(mode, texts, true);
    return page;
}

bool printsAsGrid(const Sheet& sheet) {
    return sheet.preset < 0 && sheet.mode != OperationMode::Combined && isPlain(recipeOf(sheet));
}

SheetPage worksheetPage(const Sheet& sheet) {
    if (printsAsGrid(sheet)) return worksheetPage(sheet, sheetQuestions(sheet));
    SheetPage page;
    page.title = formTitle(sheet) + QStringLiteral(" 练习");
    page.writingLine = true;
    page.rangeText = recipeInWords(recipeOf(sheet));
    page.codeText = codeText(sheet);
    page.questions = formQuestions(sheet, false);
    for (const Question& question : sheetQuestionList(sheet)) {
        const Answer answer = pupilAnswer(question);
        for (const qint64 number : {answer.value, answer.remainder})
            page.boxDigits = std::max(page.boxDigits, int(numberToText(number).size()));
    }
    return page;
}

SheetPage keyPage(const Sheet& sheet, int number, const QString& date) {
    if (printsAsGrid(sheet)) return keyPage(sheet.mode, sheetQuestions(sheet), sheet, number, date);
    SheetPage page;
    page.title = formTitle(sheet) + QStringLiteral(" 答案");
    page.titleNote = date;
    page.rangeText = recipeInWords(recipeOf(sheet));
    page.codeText = codeText(sheet);
    if (number > 0) page.codeText.prepend(QStringLiteral("第 %1 份　").arg(number));
    page.questions = formQuestions(sheet, true);
    return page;
}
