#include "record/core/check_record.h"

#include <algorithm>

int rightCount(const CheckRecord& record) {
    return int(std::count_if(record.answers.begin(), record.answers.end(),
                             [](const AnsweredQuestion& a) { return a.right; }));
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
    for (qsizetype i = 0; i < typed.size() && characters < LongestPupilName; ++i) {
        const bool pair =
            typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate();
        if (!pair && isGap(typed[i])) {
            gap = true;
            continue;
        }
        if (gap && !name.isEmpty()) {
            name += u' ';
            if (++characters == LongestPupilName) break;
        }
        gap = false;
        name += typed[i];
        if (pair) name += typed[++i];
        ++characters;
    }
    if (name.endsWith(u' ')) name.chop(1);
    return name.isEmpty() ? DefaultPupil : name;
}
