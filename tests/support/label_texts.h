#pragma once

#include <QStringList>

struct GridControls;

// The 100 operand texts in label order, then the 50 operator texts: what generation writes.
QStringList questionTexts(const GridControls& grid);

// The texts of the 50 answer boxes.
QStringList answerTexts(const GridControls& grid);
