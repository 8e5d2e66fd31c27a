#pragma once

#include <QString>

#include <memory>

class ClipPlayer;

// The program's clip player. It loads the sound module on the first clip; when the module is
// missing or will not load, clips stay silent and nothing else changes.
std::unique_ptr<ClipPlayer> makeSoundEffectPlayer();

// Where the sound module lies: lib/vevuzov/sound beside the program's bin/ (in the build tree too).
QString soundModulePath();
