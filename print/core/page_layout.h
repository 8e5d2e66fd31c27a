#pragma once

#include <QList>
#include <QSizeF>

// Where everything on a worksheet or answer-key page goes, in millimetres from the top-left
// corner of the content area: the page's printable area less Inset on every side. Font sizes
// are em sizes in millimetres. The painter measures texts in ems of their font and draws at the
// places given here.

namespace PageLayout {
inline constexpr double Inset = 6;
inline constexpr double TitleSize = 7;
inline constexpr double WritingSize = 4.5;
inline constexpr double InfoSize = 4;       // the range and code line, smaller when it must fit
inline constexpr double QuestionSize = 5;   // operands, signs and answers, smaller when needed
inline constexpr double NumberScale = 0.75; // question numbers beside them
inline constexpr double InkTop = 0.88;      // a CJK character's top, in ems above its baseline
inline constexpr double DigitHeight = 0.73;
inline constexpr double SmallestAnswerBox = 14;
inline constexpr double LargestAnswerBox = 24;
inline constexpr double AnswerBoxHeight = 10;
inline constexpr double BoxPen = 0.3;
// A key frames the number the pupil found KeyMarkPad ems out from its digits, and sets it
// KeyMarkGap ems further from its neighbours, so the frame clears them.
inline constexpr double KeyMarkPad = 0.1;
inline constexpr double KeyMarkGap = 0.2;
inline constexpr double RulePen = 0.25;
inline constexpr int Rows = 13;
inline constexpr int Columns = 4;
// Expressions are set at least this large; where four columns would set them smaller,
// the page takes three columns of more rows, and only a question too wide for those goes smaller.
inline constexpr double SmallestQuestionSize = 4.5;
inline constexpr int NarrowColumns = 3;
inline constexpr int NarrowRows = 17;
} // namespace PageLayout

// Where the rows of questions go. Without sections the questions fill the rows in order; a sheet
// of several parts in sections starts each section on a row of its own, under its heading of
// HeadingRows rows. Positions are in row pitches from the grid's top.
struct RowPlan {
    QList<int> column;        // each question's column
    QList<double> rowTop;     // each question's row
    QList<double> headingTop; // each section's heading
    double rows = 0;          // all rows and headings
};
inline constexpr double HeadingRows = 0.7;
inline constexpr double HeadingSize = 4.5;
RowPlan planRows(int columns, int questionCount, const QList<int>& sections);

// The header: title, then on a worksheet the line to write the name and score on, then the
// range and code, then a rule across the page.
struct HeaderLayout {
    double titleBaseline = 0;
    double writingBaseline = 0; // used only on a worksheet
    double infoBaseline = 0;
    double infoSize = PageLayout::InfoSize;
    double ruleY = 0;
    double gridTop = 0;
};

// infoWidth: the range text and the code text together, in ems; they share one line with at
// least two ems between them.
HeaderLayout layoutHeader(double areaWidth, bool writingLine, double infoWidth);

// One of the four fields of the writing line, 姓名, 班级, 日期 and 得分: the label, a rule to
// write on, and on the score field "/ 50" after the rule.
struct WritingField {
    double labelLeft = 0;
    double ruleLeft = 0;
    double ruleRight = 0;
    double tailLeft = 0; // "/ 50"
};
// labelWidth: the field's label in ems; scoreTail: "/ 50" in ems.
WritingField writingField(int field, double areaWidth, double labelWidth, double scoreTail);

// The widest texts of a page's questions, in ems of their font.
struct GridWidths {
    double number = 0; // "50：" up to the colon's ink
    double left = 0;
    double sign = 0;
    double right = 0;
    double equals = 0;
    double answer = 0; // 0 on a worksheet
};

// One grid for the whole page, so that the operands, signs and boxes of all questions line up.
// Offsets are from a cell's left edge. The question number ends at numberEnd and the left
// operand at leftEnd, both set flush right; the right operand starts at rightStart.
struct GridLayout {
    double size = PageLayout::QuestionSize; // em of operands, signs, "=" and answers
    double numberSize = 0;
    double numberEnd = 0;
    double columnPitch = 0;
    double rowPitch = 0;
    double top = 0;
    double leftEnd = 0;
    double signCentre = 0;
    double rightStart = 0;
    double equalsLeft = 0;
    double boxLeft = 0; // the answer box on a worksheet, the answer on a key
    double boxWidth = 0;
    double boxHeight = PageLayout::AnswerBoxHeight;
    RowPlan plan;

    // Question index 0 … 49 sits in row index / 4 and column index % 4, as on screen, unless the
    // page comes in sections.
    double cellLeft(int index) const;
    double rowMiddle(int index) const; // halfway up the digits
    double baseline(int index) const;
};

// The question size is QuestionSize unless the widest question and its box (or answer) would not
// fit a column; then it is the largest size at which they do. sections: each section's count of
// questions, none when the page has no sections.
GridLayout layoutGrid(QSizeF area, double top, const GridWidths& widths, bool boxes,
                      const QList<int>& sections = {});

// An expression in ems of the question font: its texts, with the boxes where the pupil
// writes between them, and the question number before it.
struct ExpressionWidths {
    double number = 0; // "50：" up to the colon's ink, in ems of the number font
    double text = 0;   // every text of the widest question
    int boxes = 0;     // the boxes of the question that needs the most room
    double answer = 0; // the widest number a pupil writes, in ems
};

// The grid of a page of expressions: each question set flush left after its number, each box
// wide enough for the widest answer.
struct ExpressionGridLayout {
    int columns = PageLayout::Columns;
    int rows = PageLayout::Rows;
    double size = PageLayout::QuestionSize;
    double numberSize = 0;
    double numberEnd = 0;
    double textLeft = 0;
    double columnPitch = 0;
    double rowPitch = 0;
    double top = 0;
    double boxWidth = 0;
    double boxHeight = PageLayout::AnswerBoxHeight;
    double boxSpace = 0; // on each side of a box
    RowPlan plan;

    double cellLeft(int index) const;
    double rowMiddle(int index) const;
    double baseline(int index) const;
};

// Four columns of 13 rows at the largest size up to the reading size at which the widest question
// fits; three columns of 17 rows when four would set it below SmallestQuestionSize.
ExpressionGridLayout layoutExpressionGrid(QSizeF area, double top,
                                          const QList<ExpressionWidths>& questions,
                                          const QList<int>& sections = {});
