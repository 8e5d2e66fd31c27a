#pragma once

#include "mark/clip_choice.h"

#include <QUrl>

#include <memory>

class ClipPlayer;

// Where each built-in clip lives among the program's resources.
QUrl clipSource(Clip clip);

// The program's clip player: Qt Multimedia sound effects that play straight from the resources.
std::unique_ptr<ClipPlayer> makeSoundEffectPlayer();
