#pragma once

#include "mark/core/clip_choice.h"

// The seam for clip playback: the real player lives in the sound module, tests record what was
// asked.
class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    // Starts the clip once and returns at once; a failure is silent.
    virtual void play(Clip clip) = 0;
};
