#pragma once

#include "mark/clip_player.h"

#include <QtPlugin>

#include <memory>

// Clips play through Qt Multimedia, which brings a score of audio libraries with it. It lives in
// a module of its own (vevuzov_sound) that is loaded on the first clip, so start-up neither
// loads those libraries nor spends memory on them.
class ClipPlayerPlugin {
public:
    virtual ~ClipPlayerPlugin() = default;
    virtual std::unique_ptr<ClipPlayer> createPlayer() = 0;
};

#define ClipPlayerPlugin_iid "org.vevuzov.ClipPlayerPlugin/1.0"
Q_DECLARE_INTERFACE(ClipPlayerPlugin, ClipPlayerPlugin_iid)
