#pragma once

#include "generate/core/recipe.h"

#include <QList>
#include <QString>

#include <optional>

// 常用题型: named recipes in the curriculum's words. Each name is a promise its recipe keeps:
// 20以内进位加法 gives sums of at most 20 that all carry.
struct Preset {
    QString name;
    Recipe recipe;
};

// Every preset, in the order a teacher meets them. A sheet code names a preset by its place,
// so new presets go at the end.
const QList<Preset>& presets();

// The place of the preset with that name, or nothing.
std::optional<int> presetNamed(const QString& name);
