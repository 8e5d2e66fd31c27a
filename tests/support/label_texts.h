#pragma once

#include <QStringList>

struct MainControls;

// The 100 operand texts in label order, then the 50 operator texts: what generation writes.
QStringList questionTexts(const MainControls& controls);

// The texts of the 50 answer boxes.
QStringList answerTexts(const MainControls& controls);
