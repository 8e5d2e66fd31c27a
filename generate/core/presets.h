#pragma once

#include "generate/core/recipe.h"
#include "generate/core/recipe_questions.h"

#include <QList>
#include <QString>

#include <optional>

// 常用题型: named recipes in the curriculum's words, by the term that teaches them. Each name is
// a promise its recipe keeps: 20以内进位加法 gives sums of at most 20 that all carry, with no
// trivial question and no question twice while another is left.
struct Preset {
    QString term; // "一年级上册"; empty for a preset no longer offered
    QString name;
    Recipe recipe;
    // The draws of the rules it was added under: a preset's code names only its place, so its
    // questions come from these rules or later ones, never earlier.
    DrawRules draws = NewestDraws;

    bool offered() const { return !term.isEmpty(); }
};

// Every preset ever offered, in the order they were added. A sheet code names a preset by its
// place, so a preset is never changed or removed: an improved one is added at the end, and the
// old one kept, no longer offered, for the codes printed with it.
const QList<Preset>& presets();

// The terms in the order a pupil meets them, each with the places of its offered presets; every
// offered preset is in one of them.
struct Term {
    QString name;
    QList<int> presets;
};
QList<Term> presetsByTerm();

// The place of the offered preset with that name, or nothing.
std::optional<int> presetNamed(const QString& name);
