#pragma once

#include "generate/core/recipe.h"
#include "generate/core/recipe_questions.h"
#include "generate/core/sheet.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// 常用题型: named recipes, each a unit or lesson of the textbook by the name the book gives it,
// holding exactly that unit's questions: 20以内的进位加法 gives one-digit addends with sums of 11
// to 18, with no trivial question and no question twice while another is left.

// The two editions of the textbook in use: the revised one (新版) and the old one (旧版), which
// teach some units in other terms.
enum class Edition : quint8 { Revised, Old };
inline constexpr int EditionCount = 2;

struct Preset {
    QString name;
    Recipe recipe;
    // The draws of the rules it was added under: a preset's code names only its place, so its
    // questions come from these rules or later ones, never earlier.
    DrawRules draws = NewestDraws;
    // The newest draws its sheets take: those of the day it stopped being offered, if it has.
    DrawRules lastDraws = NewestDraws;
    // The term each edition teaches it in; empty where that edition has no such unit, and for a
    // preset no longer offered.
    std::array<QString, EditionCount> terms;
    // How its sheets are set out unless asked otherwise: the 笔算 units as 竖式.
    SheetLayout layout = SheetLayout::AsPresented;

    QString termIn(Edition edition) const { return terms[size_t(edition)]; }
    bool offered() const {
        return !terms[size_t(Edition::Revised)].isEmpty() || !terms[size_t(Edition::Old)].isEmpty();
    }
};

// Every preset ever offered, in the order they were added. A sheet code names a preset by its
// place, so a preset's recipe is never changed nor removed: a better one is added at the end
// and the old one kept, no longer offered, for the codes printed with it.
const QList<Preset>& presets();

// The terms of an edition in the order a pupil meets them, each with the places of its units in
// the textbook's order; every offered preset is in one of them in at least one edition.
struct Term {
    QString name;
    QList<int> presets;
};
QList<Term> presetsByTerm(Edition edition = Edition::Revised);

// The place of the preset a name finds: an offered unit's, the unit that took over an older
// preset's name, or a retired preset's own where none did; nothing for an unknown name.
std::optional<int> presetNamed(const QString& name);

// --edition and the menu: "new" or "新版", "old" or "旧版".
std::optional<Edition> readEdition(const QString& typed);
QString editionText(Edition edition);
