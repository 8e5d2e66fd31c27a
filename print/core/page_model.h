#pragma once

#include "generate/core/presentation.h"
#include "print/core/vertical_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a worksheet page and an answer-key page say. Each presentation's page unit
// (grid_page, expression_page, vertical_page) fills its questions and says where they go; the
// painter in print/page_painter draws it.

struct PageQuestion {
    QString number; // "7："
    QString left;
    QString sign;
    QString right;
    QString answer; // empty on a worksheet, where an empty box takes its place
    // An expression, whole, in place of the four texts above: on a worksheet with a box at each
    // "□" ("7 + □ = 12", "17 ÷ 5 = □……□"), on a key the whole equation.
    QString text;
    // On a key, the characters of text that a left-out number fills ("5" of "7 + 5 = 12"),
    // framed so the key shows which number the pupil wrote; none where the pupil wrote the
    // result, whose place says so.
    qsizetype markFrom = 0;
    qsizetype markLength = 0;
};

// A part of a sheet of several parts: its heading ("一、20以内进位加法（20题）") and how many
// questions follow it.
struct PageSection {
    QString heading;
    int count = 0;
};

struct SheetPage {
    QString title;     // "除法运算 练习", "除法运算 答案"; empty on a page that goes on
    QString subtitle;  // under a title of the teacher's own: the sheet's own title
    QString titleNote; // right of the title: the date on a key
    bool writingLine = false; // the fields, each with a rule to write on
    QStringList fields = {QStringLiteral("姓名："), QStringLiteral("班级："),
                          QStringLiteral("日期："), QStringLiteral("得分：")};
    int perPage = 50;  // the questions a page of the sheet holds: 10, 20, 25, 50, or 100
    QString rangeText; // "最大被除数：100　最大除数：2", as the range labels name them
    QString codeText;  // "卷号：5.100.9.0K3F9QZ-4"; a set's keys put "第 3 份　" before it
    // The grid's questions fill left, sign, right and answer; expressions fill text.
    Presentation presentation = Presentation::Grid;
    QList<PageQuestion> questions;
    QList<PageSection> sections; // none but on a sheet of several parts in order
    int boxDigits = 0; // expressions on a worksheet: the digits of the longest number to write
    // Set out as 竖式 or for 列竖式: every question's 竖式, in order, the questions' numbers and,
    // for 列竖式, their texts in questions; as many as fit go on the page.
    QList<VerticalLayout> vertical;
    bool worked = false; // a key: every row of each 竖式 filled in
};

// A sheet of paper: one sheet's page, or two stacked that share it (a class set at 100 a page).
struct PaperPage {
    QList<SheetPage> sheets;
};

// The title of a sheet of several parts.
inline const QString MixedTitle = QStringLiteral("组卷");

// The field the score is written in, with "/ 50" after its rule.
inline const QString ScoreField = QStringLiteral("得分：");
inline const QString ScoreOutOf = QStringLiteral("/ 50");

// Each section's count of questions, in order; none for a page without sections.
inline QList<int> sectionCounts(const SheetPage& page) {
    QList<int> counts;
    for (const PageSection& section : page.sections)
        counts << section.count;
    return counts;
}

// "7：" before the question at that place, from 0.
inline QString questionNumber(int index) {
    return QStringLiteral("%1：").arg(index + 1);
}

// The box a pupil writes in, as an expression's text shows it.
inline constexpr QChar AnswerBox = u'□';

// The minus sign of the questions on paper, where the screen shows "-".
inline constexpr QChar PaperMinus = u'\u2212';
