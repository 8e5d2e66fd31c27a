#pragma once

#include "generate/core/sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// 我的题型: recipes a teacher names and keeps, of one part or several, in one JSON file in the
// user's data folder, and shared with colleagues as a file of the same kind.
struct OwnPreset {
    QString name;
    SheetRecipe recipe;
    friend bool operator==(const OwnPreset&, const OwnPreset&) = default;
};

inline constexpr int LongestPresetName = 20;
// A presets file holds a few kilobytes; anything far larger is not one. No change writes a file
// larger than this, so the file the program writes is always one it reads back.
inline constexpr qint64 LargestPresetsFile = 1 << 20;

// A name as it is kept and compared: composed (NFC), so "é" typed either way is one name.
QString presetName(const QString& typed);

// Why a name cannot name a new own preset, as one line in Chinese; empty when it can: 1 to 20
// characters (code points, once composed), no control character, not a built-in preset's name
// nor an own one's.
QString presetNameProblem(const QString& name, const QList<OwnPreset>& own);

// The own preset of that name (composed alike), or nothing.
std::optional<OwnPreset> ownPresetNamed(const QList<OwnPreset>& own, const QString& name);

// The file's text: {"format": "vevuzov-presets", "version": 1, "presets": [{"name": …,
// "recipe": "X20PG.20PH.10PK", "words": …}, …]}. A recipe is written as sheet codes write it, so
// the file says exactly what a code would; "words" is there for a reader and not read back.
QByteArray presetsJson(const QList<OwnPreset>& presets);
// The presets of a presets file, or nothing when the bytes are not one: not JSON, another
// format or a later version, a name or recipe this program cannot read, a name twice.
std::optional<QList<OwnPreset>> readPresetsJson(const QByteArray& bytes);

// The own presets' file in a folder. Every change reads the file afresh under a lock and writes
// it whole, so two windows saving at once each keep the other's presets. A change that would make
// the file larger than LargestPresetsFile is refused and changes nothing. A damaged or foreign
// file is renamed aside with the date ("presets.json.kept-2026-12-14") and reads as no presets.
class OwnPresetFile {
public:
    explicit OwnPresetFile(QString folder);
    static inline const QString FileName = QStringLiteral("presets.json");

    struct Outcome {
        bool done = false;
        bool refused = false; // not done because the change breaks a rule, not for want of a write
        QString problem;      // one line in Chinese when not done
        QString keptAside;    // the name a damaged file was given, or empty
    };

    QList<OwnPreset> load(Outcome* outcome = nullptr) const;
    // Adds presets under names not yet taken; refuses them all when one is taken.
    Outcome add(const QList<OwnPreset>& presets) const;
    // Adds the presets, each taking the place of the own preset of its name if there is one;
    // refuses them all when a name breaks the rules for new names (a built-in one among them).
    Outcome addOrReplace(const QList<OwnPreset>& presets) const;
    Outcome remove(const QString& name) const;
    Outcome rename(const QString& from, const QString& to) const;

    QString filePath() const;

private:
    template <typename Change> Outcome change(Change change) const;
    QString m_folder;
};

// The warning for a presets file kept aside.
QString presetsKeptAside(const QString& keptAside);
