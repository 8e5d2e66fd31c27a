#pragma once

#include "settings/core/own_presets.h"

#include <QDateTime>
#include <QList>

// The own presets as last read from their file, and when the file was last changed: read again
// only when another window or the command line has changed it.
struct OwnPresetsCache {
    QList<OwnPreset> presets;
    QDateTime read;
    bool loaded = false;
};
