/*
 * Prepares a page's 竖式. verticalQuestions gives each of the sheet's questions its VerticalLayout
 * and number, and layoutVerticalGrid sizes a grid of equal cells from the measured VerticalWidths.
 * The cells are built by verticalCell at VerticalSize, and again at a smaller size when one cell
 * does not fit.
 */
#include "print/core/vertical_page.h"

#include "generate/core/question.h"

#include <algorithm>

using namespace PageLayout;

void verticalQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers) {
    const bool across = page.presentation == Presentation::Written;
    page.worked = withAnswers;
    // Reads the first SheetQuestionCount questions, so the sheet must hold that many;
    // page.vertical and page.questions stay index for index.
    for (int i = 0; i < SheetQuestionCount; ++i) {
        const Question& question = sheet.questions[size_t(i)];
        page.vertical << verticalLayout(question);
        PageQuestion shown;
        shown.number = questionNumber(i);
        if (across) shown.text = withAnswers ? keyText(question) : expressionText(question);
        page.questions << shown;
    }
}
namespace {

constexpr double VerticalGapX = 6; // mm between cells
constexpr double VerticalGapY = 4;
constexpr double TextToVertical = 0.5; // ems between a 列竖式 text and its room below

struct VerticalCell {
    VerticalGridLayout grid;
    QSizeF size; // with its gaps
};

VerticalCell verticalCell(double size, const VerticalWidths& widths) {
    VerticalCell cell;
    VerticalGridLayout& grid = cell.grid;
    grid.size = size;
    grid.numberSize = size * NumberScale;
    grid.rowStep = VerticalRowStep * size;
    const double numberArea = widths.number * grid.numberSize + NumberGap * size;
    grid.digitsLeft = numberArea + widths.lead * size;
    grid.unitsRight = grid.digitsLeft + widths.columns * widths.digit * size;
    grid.textSize = WrittenScale * size;
    double top = 0;
    if (widths.text > 0) {
        grid.textBaseline = InkTop * grid.textSize;
        top = grid.textBaseline + TextToVertical * size;
    }
    grid.firstBaseline = top + (MarkBand + DigitHeight) * size;
    // The cell is as wide as the larger of the 竖式 with its tail and the 列竖式 text after the number;
    // its height runs to the last row's baseline plus two rule gaps.
    const double width =
        std::max(grid.unitsRight + widths.tail * size, numberArea + widths.text * grid.textSize);
    const double height =
        grid.firstBaseline + (widths.rows - 1) * grid.rowStep + 2 * RuleBelow * size;
    cell.size = QSizeF(width + VerticalGapX, height + VerticalGapY);
    return cell;
}

} // namespace

VerticalGridLayout layoutVerticalGrid(QSizeF area, double top, const VerticalWidths& widths) {
    const double height = area.height() - top;
    VerticalCell cell = verticalCell(VerticalSize, widths);
    // Every cell carries one gap that the last cell of a row or column does not need, so the area
    // is credited one gap. For example, 180 mm wide with 46 mm cells (gaps included) gives 186 /
    // 46, which is four columns.
    const double shrink = std::min({1.0, (area.width() + VerticalGapX) / cell.size.width(),
                                    (height + VerticalGapY) / cell.size.height()});
    if (shrink < 1) cell = verticalCell(stepDown(VerticalSize * shrink), widths);
    VerticalGridLayout grid = cell.grid;
    // At least one column and one row, even when a cell is wider or taller than the area.
    grid.columns = std::max(1, int((area.width() + VerticalGapX) / cell.size.width()));
    grid.rows = std::max(1, int((height + VerticalGapY) / cell.size.height()));
    grid.count = std::min(widths.questions, grid.columns * grid.rows);
    grid.top = top;
    // The cells spread over the whole area, the room between them shared out.
    grid.columnPitch = (area.width() + VerticalGapX) / grid.columns;
    grid.rowPitch = (height + VerticalGapY) / grid.rows;
    return grid;
}

double VerticalGridLayout::baseline(int index, int row) const {
    return cellTop(index) + firstBaseline + row * rowStep;
}
