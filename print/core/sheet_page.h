#pragma once

#include "generate/core/question_generator.h"

#include <QList>
#include <QString>

#include <optional>

struct Sheet;

// What a worksheet page and an answer-key page say. The painter in print/page_painter draws it
// and print/page_layout says where.

struct PageQuestion {
    QString number; // "7："
    QString left;
    QString sign;
    QString right;
    QString answer; // empty on a worksheet, where an empty box takes its place
    // A question of any other form, whole, in place of the four texts above: on a worksheet with
    // a box at each "□" ("7 + □ = 12", "17 ÷ 5 = □……□"), on a key the whole equation.
    QString text;
};

struct SheetPage {
    QString title;            // "除法运算 练习", "除法运算 答案"
    QString titleNote;        // right of the title: the date on a key
    bool writingLine = false; // 姓名, 班级, 日期 and 得分, each with a rule to write on
    QString rangeText; // "最大被除数：100　最大除数：2", as the range labels name them
    QString codeText;  // "卷号：5.100.9.0K3F9QZ"; a set's keys put "第 3 份　" before it
    QList<PageQuestion> questions;
    int boxDigits = 0; // a form's worksheet: the digits of the longest number a pupil writes
};

// The texts of the header line a pupil fills in.
inline const QString WritingFields[] = {QStringLiteral("姓名："), QStringLiteral("班级："),
                                        QStringLiteral("日期："), QStringLiteral("得分：")};
inline const QString ScoreOutOf = QStringLiteral("/ 50");

// Every character a worksheet or key page may show, in any mode: a font for the pages must have
// them all.
QString pageCharacters();

// The questions in slot order; with answers, each worked out from the sign it shows by the
// rule that checking uses.
QList<PageQuestion> pageQuestions(OperationMode mode, const QuestionTexts& texts, bool withAnswers);

// A sheet as the pupil gets it.
SheetPage worksheetPage(const Sheet& sheet, const QuestionTexts& texts);

// True when the sheet prints as sheets always have: a op b questions in the grid, the range as
// the range labels name it. A sheet with form options, of a preset or of three numbers does not.
bool printsAsGrid(const Sheet& sheet);

// Any sheet as the pupil gets it, and its answers. A form's page is headed with the preset's name
// or the mode, and the recipe in words; its questions are whole texts.
SheetPage worksheetPage(const Sheet& sheet);
SheetPage keyPage(const Sheet& sheet, int number, const QString& date);

// The box a pupil writes in, as a form's question text shows it.
inline constexpr QChar AnswerBox = u'□';

// The answers to the questions in the mode. The sheet, when known, gives the range and code
// line; number is the sheet's place in a set, from 1, or 0 for a key printed on its own.
SheetPage keyPage(OperationMode mode, const QuestionTexts& texts, const std::optional<Sheet>& sheet,
                  int number, const QString& date);
