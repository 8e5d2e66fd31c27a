#pragma once

#include "generate/core/recipe.h"

#include <QtGlobal>

// Number shapes and groups of the multiplication table as a teacher counts them, judged here
// apart from the program.

// 一位数 0 … 9, 两位数 10 … 99, 三位数 100 … 999; 整十数 10 … 990 (400 too), 整百数 100 … 9900
// (1000 too); 几百几十 a whole ten from 110 to 990 whose tens digit is not 0 (350, not 300);
// 整十、整百、整千数 one digit and one to three zeros (30, 400, 6000).
bool shaped(NumberShape shape, qint64 n);

// Two factors of a group: 2～6 both from 2 to 6; 7～9 the larger from 7 to 9, the other from 2;
// 表内 both from 2 to 9.
bool inGroup(TimesTables tables, qint64 x, qint64 y);
