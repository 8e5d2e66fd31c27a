/*
 * Maps each result clip to its sound file among the program's Qt resources; a value outside the
 * three cases gives an empty URL.
 */
#include "mark/core/clip_choice.h"

QUrl clipSource(Clip clip) {
    switch (clip) {
    case Clip::NoneWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_none_wrong.wav"));
    case Clip::FewWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_few_wrong.wav"));
    case Clip::ManyWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_many_wrong.wav"));
    }
    return QUrl();
}
