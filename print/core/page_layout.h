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
// 竖式 are set at this size, so their digits stand over 5 mm tall, a row of digits
// VerticalRowStep ems below the one above; carries are small digits in a band MarkBand ems high
// over the top number, a borrow dot BorrowDot mm across.
inline constexpr double VerticalSize = 8;
inline constexpr double VerticalRowStep = 1.3;
inline constexpr double MarkBand = 0.55;
inline constexpr double MarkSize = 0.45;
inline constexpr double BorrowDot = 0.8;
inline constexpr double RuleBelow = 0.28;   // a rule under a row, in ems below its baseline
inline constexpr double BracketSlant = 0.2; // the foot of long division's bracket, ems left
inline constexpr double WrittenScale = 0.75; // a 列竖式 question across, beside the 竖式's digits
inline constexpr double NumberGap = 0.3;     // ems of the question font after a question's number
inline constexpr double ColumnGap = 2;       // mm
// A fraction stands stacked, its numerator and denominator FractionScale of the question size,
// each FractionGap ems of the question size from the bar, which lies on the signs' line and
// reaches FractionOverhang ems past the wider of them on each side. Its ink reaches FractionReach
// ems above and below that line, and keeps FractionClearance mm from its row's edges.
inline constexpr double FractionScale = 0.8;
inline constexpr double FractionGap = 0.12;
inline constexpr double FractionOverhang = 0.1;
inline constexpr double FractionReach = FractionGap + DigitHeight * FractionScale;
inline constexpr double FractionClearance = 1;

// Sizes go down in steps of a hundredth of a millimetre, so that the pages of a set share a few
// sizes of the font rather than one each.
double stepDown(double size);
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

// The header: title, then under a title of the teacher's own the sheet's name, then on a
// worksheet the lines to write the name and score on, then the range and code, then a rule
// across the page. A page that goes on from another has no title and no writing line.
struct HeaderLayout {
    double scale = 1; // of every size and distance: smaller on a page that two sheets share
    double titleBaseline = 0;
    double subtitleBaseline = 0; // used only under an own title
    double writingBaseline = 0;  // the first writing line's, used only on a worksheet
    double writingPitch = 0;     // from one writing line to the next
    double infoBaseline = 0;
    double infoSize = PageLayout::InfoSize;
    double ruleY = 0;
    double gridTop = 0;
};

// Which lines a header has.
struct HeaderLines {
    bool title = true;
    bool subtitle = false;
    int writing = 0; // lines of fields
    double scale = 1;
};

// infoWidth: the range text and the code text together, in ems; they share one line with at
// least two ems between them.
HeaderLayout layoutHeader(double areaWidth, const HeaderLines& lines, double infoWidth);
inline HeaderLayout layoutHeader(double areaWidth, bool writingLine, double infoWidth) {
    return layoutHeader(areaWidth, HeaderLines{true, false, writingLine ? 1 : 0, 1}, infoWidth);
}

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

// Any fields, in lines of at most four: each takes a share of its line by its weight (姓名 more
// than 得分), a rule after its label, and, with a tail ("/ 50"), the tail at the rule's end.
struct FieldRoom {
    double weight = 0.25;
    double labelWidth = 0; // in ems
    double tail = 0;       // in ems; 0 for none
};
struct PlacedField : WritingField {
    int line = 0;
};
QList<PlacedField> layoutWritingFields(double areaWidth, double size,
                                       const QList<FieldRoom>& fields);
// How many lines the fields take.
int writingLineCount(int fields);

// A grid a page's questions may take, and the size they stand at in it, at most: a page of fewer
// questions sets them larger. The first that keeps its size is taken, else the one whose
// questions stand largest.
struct PageFit {
    int columns = PageLayout::Columns;
    int rows = PageLayout::Rows;
    double size = PageLayout::QuestionSize;
};
// The grids for a page of that many questions: 10, 20, 25, 50, or 100 (50 on each half).
// Expressions, longer than the grid's questions, may take fewer columns of more rows.
QList<PageFit> pageFits(int perPage, bool expressions);
// What a page's questions at that size are to the reading size: a box grows with them.
double pageScale(double size);

// The cells of a page's questions, in columns and rows, which every presentation's grid shares:
// a question's cell by its place, and the row it stands in by the plan, or by its place
// where there is none.
struct PageGrid {
    int columns = PageLayout::Columns;
    int rows = PageLayout::Rows;
    double size = PageLayout::QuestionSize; // em of the questions' texts
    double numberSize = 0;
    double numberEnd = 0;
    double columnPitch = 0;
    double rowPitch = 0;
    double top = 0;
    double boxHeight = PageLayout::AnswerBoxHeight;
    RowPlan plan;

    double cellLeft(int index) const;
    double cellTop(int index) const;
    double rowMiddle(int index) const; // halfway up the digits
    double baseline(int index) const;

    // Columns of equal width with ColumnGap between them over the area's width, and rows down to
    // its foot for count questions in the sections given (none: all in one run); says a column's
    // width.
    double spread(QSizeF area, double gridTop, int count, const QList<int>& sections);
    // The boxes' height, once the size is known: taller with larger questions, and within a row.
    void fitBoxes();

private:
    double rowOf(int index) const;
};
