#pragma once

#include <QUrl>
#include <QtGlobal>

// The three result clips, chosen by the number of wrong answers of a check.
enum class Clip { NoneWrong, FewWrong, ManyWrong };

constexpr Clip chooseClip(qint64 wrongCount) {
    if (wrongCount == 0) return Clip::NoneWrong;
    if (wrongCount >= 1 && wrongCount <= 5) return Clip::FewWrong;
    return Clip::ManyWrong;
}

// Where each built-in clip lives among the program's resources.
QUrl clipSource(Clip clip);
