#pragma once

#include "generate/core/question.h"
#include "record/core/mistake_book.h"

#include <QString>

#include <optional>

// A practice sheet made from a pupil's 错题本: the open mistakes first, in the book's order (the
// form with most open mistakes first, in it the most often wrong first), at most 50; then fresh
// questions of the same forms, drawn from the recipes of the sheets those mistakes were made on,
// one recipe after another, none already on the sheet. Practice targets the skill, not only the
// question the pupil may remember. The seed decides the fresh questions. Nothing when the book
// has no open mistake.
std::optional<SheetQuestions> practiceQuestions(const MistakeBook& book, quint64 seed);

// A question as the record keeps it, the text its label showed ("13 + 6 =", "7 + □ = 12"), made
// a question again, the number left out worked back; nothing for a text no label shows.
std::optional<Question> questionOfText(const QString& text);

// What 按钮_错题练习 says when the book has nothing to practise.
inline const QString NothingToPractise =
    QStringLiteral("错题本里没有还要练的错题，不用出错题练习卷。");

// What it says when the record cannot keep the sheet, whose code would then name nothing.
inline const QString PracticeNotKept =
    QStringLiteral("错题练习卷要记进学习记录，以后才能按卷号找回；学习记录现在写不进去，"
                   "这次没有出卷。");
