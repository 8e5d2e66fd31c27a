/*
 * Turns checks into record entries and back into counts: rightCount tallies the answers marked
 * right, paperCheck builds a whole record from a sheet marked on paper, two functions word the
 * record's failure messages, and pupilName cleans a typed name. paperCheck leaves pupil, time, 用时
 * and attempt at their defaults for the caller to fill.
 */
#include "record/core/check_record.h"

#include "base/core/mode_captions.h"
#include "base/core/readings.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet.h"
#include "generate/core/sheet_code.h"

#include <algorithm>

int rightCount(const CheckRecord& record) {
    return int(std::count_if(record.answers.begin(), record.answers.end(),
                             [](const AnsweredQuestion& a) { return a.right; }));
}

CheckRecord paperCheck(const Sheet& sheet, const QList<int>& wrongSlots) {
    CheckRecord check;
    check.sheetCode = sheetCode(sheet);
    check.recipe = recipeWords(sheet);
    const bool withRemainders = writesRemainder(presentationOf(sheet));
    const QList<bool> remainders = remainderSlots(sheet);
    // Slots run 1 … SheetQuestionCount and index the sheet's questions from 0; a number in
    // wrongSlots outside that range never matches any slot.
    for (int slot = 1; slot <= SheetQuestionCount; ++slot) {
        const Question& question = sheet.questions[size_t(slot - 1)];
        const Answer answer = pupilAnswer(question);
        QString expected = pupilAnswerText(question);
        // The remainder is added only when the sheet's presentation writes remainders and this
        // slot has one, giving the same "3……2" form that is typed on screen.
        if (withRemainders && remainders[slot - 1])
            expected += QStringLiteral("……") + numberToText(answer.remainder);
        // A wrong slot records an empty given answer, the same as a blank box.
        const bool right = !wrongSlots.contains(slot);
        check.answers.append(
            {slot, expressionText(question), right ? expected : QString(), expected, right});
    }
    return check;
}

QString recordKeptAside(const QString& keptAs) {
    return QStringLiteral(
               "学习记录文件已经损坏，或者不是本程序的记录。它没有被删除，已改名保存为：\n"
               "%1\n新的学习记录从这次开始。")
        .arg(keptAs);
}

QString recordUnsavedKept(qsizetype checks, const QString& keptIn) {
    if (keptIn.isEmpty())
        return QStringLiteral("有 %1 次检查没能记入学习记录，也没有地方能另存它们。").arg(checks);
    return QStringLiteral("有 %1 次检查没能记入学习记录。它们没有丢，已另存为：\n%2")
        .arg(checks)
        .arg(keptIn);
}

namespace {

bool isGap(QChar c) {
    const QChar::Category kind = c.category();
    return c.isSpace() || kind == QChar::Other_Control || kind == QChar::Other_Format ||
           kind == QChar::Other_Surrogate || kind == QChar::Separator_Line ||
           kind == QChar::Separator_Paragraph;
}

} // namespace

QString pupilName(const QString& typed) {
    QString name;
    int characters = 0;
    bool gap = false;
    // characters counts what is kept, a surrogate pair as one and an inserted space as one, so the
    // loop stops once LongestPupilName of them are kept.
    for (qsizetype i = 0; i < typed.size() && characters < LongestPupilName; ++i) {
        const bool pair =
            typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate();
        // A lone surrogate has category Other_Surrogate, so it counts as a gap and is dropped.
        if (!pair && isGap(typed[i])) {
            gap = true;
            continue;
        }
        // A run of gaps becomes one space, written only when a kept character follows, so leading
        // and trailing gaps leave nothing.
        if (gap && !name.isEmpty()) {
            name += u' ';
            if (++characters == LongestPupilName) break;
        }
        gap = false;
        name += typed[i];
        if (pair) name += typed[++i];
        ++characters;
    }
    // A space can end the name only when it took the last place: for example, 19 characters, a
    // gap, then more text gives a space as the 20th, which is chopped, leaving 19.
    if (name.endsWith(u' ')) name.chop(1);
    return name.isEmpty() ? DefaultPupil : name;
}
