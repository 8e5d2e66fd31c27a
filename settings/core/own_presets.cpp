/*
 * Checks preset names, turns lists of own presets into the presets file's JSON and back, and keeps
 * that file through OwnPresetFile. Names are compared in composed form, and one set of name rules
 * serves typed names, read files and changes alike. Each change goes through change(): it locks
 * the file, loads it, lets a lambda edit the list or return a refusal, then writes the whole list
 * as one replacement.
 */
#include "settings/core/own_presets.h"

#include "base/core/echo_text.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>

namespace {

// A file is read only when its format and version both match these exactly, so a later version is
// refused as a whole.
const QString Format = QStringLiteral("vevuzov-presets");
constexpr int Version = 1;
// Longer than any save takes; a lock left by a killed program is taken over after this.
constexpr int LockWaitMs = 5000;

// Format characters and the Unicode line and paragraph separators count here along with control
// characters.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Characters as a reader counts them: "𠀀" is one, though Qt stores it in two units.
qsizetype characterCount(const QString& text) {
    return text.toUcs4().size();
}

// What any name must be, in a file as when it is typed.
QString nameFormProblem(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("题型名称不能为空。");
    // Counted in composed form: an e followed by a combining accent is one character once
    // composed.
    if (characterCount(presetName(name)) > LongestPresetName)
        return QStringLiteral("题型名称最多 %1 个字。").arg(LongestPresetName);
    if (hasControlCharacter(name) || name.trimmed() != name)
        return QStringLiteral("题型名称不能含控制字符，也不能以空格开头或结尾。");
    return {};
}

// Raw equality first, then composed forms, so a name read from a file as written still matches the
// same name typed in another composition.
bool sameName(const QString& a, const QString& b) {
    return a == b || presetName(a) == presetName(b);
}

// The rules for a name new to the file: any name's form, and no built-in name.
QString newNameProblem(const QString& name) {
    if (const QString problem = nameFormProblem(name); !problem.isEmpty()) return problem;
    if (presetNamed(presetName(name)))
        return QStringLiteral("“%1”是常用题型的名称，请换一个名称。").arg(name);
    return {};
}

QString takenProblem(const QString& name) {
    return QStringLiteral("“%1”已在我的题型中，请换一个名称。").arg(name);
}

// Presets added at once must not share a name either.
QString namesTwiceProblem(const QList<OwnPreset>& added) {
    // Compared composed, so two spellings of one name count as the same; the message shows the
    // second one as it was given.
    QSet<QString> names;
    for (const OwnPreset& preset : added) {
        const QString name = presetName(preset.name);
        if (names.contains(name))
            return QStringLiteral("“%1”出现了两次，请换一个名称。").arg(preset.name);
        names.insert(name);
    }
    return {};
}

} // namespace

QString presetName(const QString& typed) {
    return typed.normalized(QString::NormalizationForm_C);
}

QString presetNameProblem(const QString& name, const QList<OwnPreset>& own) {
    if (const QString problem = newNameProblem(name); !problem.isEmpty()) return problem;
    if (ownPresetNamed(own, name)) return takenProblem(name);
    return {};
}

std::optional<OwnPreset> ownPresetNamed(const QList<OwnPreset>& own, const QString& name) {
    for (const OwnPreset& preset : own)
        if (sameName(preset.name, name)) return preset;
    return std::nullopt;
}

QByteArray presetsJson(const QList<OwnPreset>& presets) {
    QJsonArray list;
    for (const OwnPreset& preset : presets)
        list.append(QJsonObject{{QStringLiteral("name"), preset.name},
                                {QStringLiteral("recipe"), recipeCode(preset.recipe)},
                                {QStringLiteral("words"), sheetRecipeInWords(preset.recipe)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), Format},
                                     {QStringLiteral("version"), Version},
                                     {QStringLiteral("presets"), list}})
        .toJson();
}

std::optional<QList<OwnPreset>> readPresetsJson(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject top = document.object();
    // For broken JSON or an array, document.object() is an empty object, so top can be read before
    // the checks; any failed check rejects the whole file.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        top.value(QStringLiteral("format")).toString() != Format ||
        top.value(QStringLiteral("version")).toInt() != Version ||
        !top.value(QStringLiteral("presets")).isArray())
        return std::nullopt;
    QList<OwnPreset> presets;
    QSet<QString> names;
    // A recipe is tried once however many presets share it: trying makes a whole sheet.
    QHash<QString, SheetRecipe> recipes;
    // An entry that is not an object gives an empty name, which nameFormProblem refuses, so such a
    // file is rejected.
    for (const QJsonValue& value : top.value(QStringLiteral("presets")).toArray()) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        const QString code = value.toObject().value(QStringLiteral("recipe")).toString();
        if (!recipes.contains(code)) {
            const auto recipe = readRecipeCode(code);
            // One bad recipe anywhere makes the whole file unreadable, not just that entry.
            if (!recipe) return std::nullopt;
            recipes.insert(code, *recipe);
        }
        // A name a later built-in preset took stays readable: the built-in one goes first.
        if (!nameFormProblem(name).isEmpty() || names.contains(name)) return std::nullopt;
        names.insert(name);
        presets << OwnPreset{name, recipes.value(code)};
    }
    return presets;
}

QString presetsKeptAside(const QString& keptAside) {
    return QStringLiteral(
               "我的题型文件已损坏或不是本程序的文件，已改名保存为 %1；常用题型照常可用。")
        .arg(QDir::toNativeSeparators(keptAside));
}

OwnPresetFile::OwnPresetFile(QString folder) : m_folder(std::move(folder)) {}

QString OwnPresetFile::filePath() const {
    return QDir(m_folder).filePath(FileName);
}

QList<OwnPreset> OwnPresetFile::load(Outcome* outcome) const {
    Outcome result;
    QList<OwnPreset> presets;
    QFile file(filePath());
    // No file is not a problem: load succeeds with an empty list.
    if (!file.exists()) {
        result.done = true;
    } else if (!file.open(QIODevice::ReadOnly)) {
        result.problem = QStringLiteral("读不出我的题型：%1").arg(file.errorString());
    } else if (const auto read = file.size() <= LargestPresetsFile
                                     ? readPresetsJson(file.read(LargestPresetsFile))
                                     : std::nullopt) {
        presets = *read;
        result.done = true;
    } else {
        // Kept under a new name, never deleted: the teacher may want it back.
        file.close();
        // If the dated name is taken, -2, -3 and so on are tried in turn until a free one is
        // found.
        const QString base = QStringLiteral("%1.kept-%2")
                                 .arg(filePath(), QDate::currentDate().toString(Qt::ISODate));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = QStringLiteral("%1-%2").arg(base).arg(n);
        // A renamed file counts as done with no presets; keptAside lets the caller show
        // presetsKeptAside.
        if (QFile::rename(filePath(), aside)) {
            result.keptAside = aside;
            result.done = true;
        } else {
            result.problem = QStringLiteral("我的题型文件已损坏，且无法改名保存。");
        }
    }
    if (outcome) *outcome = result;
    return presets;
}

template <typename Change> OwnPresetFile::Outcome OwnPresetFile::change(Change change) const {
    Outcome outcome;
    const auto failed = [&outcome](const QString& why) {
        outcome.done = false;
        outcome.problem = QStringLiteral("无法保存我的题型：%1").arg(why);
        return outcome;
    };
    if (!QDir().mkpath(m_folder)) return failed(QDir::toNativeSeparators(m_folder));
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    // Waits up to LockWaitMs; only a lock held by another process gets the busy message, and any
    // other lock error names the folder.
    if (!lock.tryLock(LockWaitMs))
        return failed(lock.error() == QLockFile::LockFailedError
                          ? QStringLiteral("文件正被另一个窗口使用，请稍后再试。")
                          : QDir::toNativeSeparators(m_folder));
    // A file renamed aside here leaves done set and keptAside filled, so the change goes on over
    // an empty list and its outcome still carries the warning.
    QList<OwnPreset> presets = load(&outcome);
    if (!outcome.done) return outcome;
    const auto refused = [&outcome](const QString& why) {
        outcome.done = false;
        outcome.refused = true;
        outcome.problem = why;
        return outcome;
    };
    // The lambda edits the copy in place and returns an empty text on success; a refusal returns
    // before anything is written, so the file is untouched.
    if (const QString problem = change(presets); !problem.isEmpty()) return refused(problem);
    const QByteArray bytes = presetsJson(presets);
    // Checked on the new bytes before writing, which keeps every written file readable by load;
    // LargestPresetsFile >> 20 is 1, the limit in MB.
    if (bytes.size() > LargestPresetsFile)
        return refused(
            QStringLiteral("我的题型放不下了：保存后的文件将超过 %1 MB，没有做任何改动。")
                .arg(LargestPresetsFile >> 20));
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        return failed(
            QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(filePath()), file.errorString()));
    return outcome;
}

OwnPresetFile::Outcome OwnPresetFile::add(const QList<OwnPreset>& added) const {
    return change([&added](QList<OwnPreset>& presets) {
        // taken grows with each added preset, so two added presets sharing a name are refused as
        // well as a clash with the file, and one refusal drops every addition.
        QSet<QString> taken;
        for (const OwnPreset& preset : presets)
            taken.insert(presetName(preset.name));
        for (const OwnPreset& preset : added) {
            const QString name = presetName(preset.name);
            if (const QString problem = newNameProblem(preset.name); !problem.isEmpty())
                return problem;
            if (taken.contains(name)) return takenProblem(preset.name);
            taken.insert(name);
            presets << OwnPreset{name, preset.recipe};
        }
        return QString();
    });
}

OwnPresetFile::Outcome OwnPresetFile::addOrReplace(const QList<OwnPreset>& added) const {
    return change([&added](QList<OwnPreset>& presets) {
        // Every added name is checked before any is placed.
        if (const QString problem = namesTwiceProblem(added); !problem.isEmpty()) return problem;
        for (const OwnPreset& preset : added)
            if (const QString problem = newNameProblem(preset.name); !problem.isEmpty())
                return problem;
        QHash<QString, qsizetype> places;
        for (qsizetype i = 0; i < presets.size(); ++i)
            places.insert(presetName(presets[i].name), i);
        for (const OwnPreset& preset : added) {
            const OwnPreset kept{presetName(preset.name), preset.recipe};
            // A name already in the file keeps its place with the new recipe, and a new one goes
            // at the end: adding A to a file of A, B leaves A first with its new recipe.
            if (const auto place = places.constFind(kept.name); place != places.cend())
                presets[*place] = kept;
            else
                presets << kept;
        }
        return QString();
    });
}

OwnPresetFile::Outcome OwnPresetFile::remove(const QString& name) const {
    return change([&name](QList<OwnPreset>& presets) {
        // removeIf takes every preset matching by sameName and returns how many; zero is a
        // refusal.
        const auto removed =
            presets.removeIf([&name](const OwnPreset& p) { return sameName(p.name, name); });
        return removed ? QString() : QStringLiteral("我的题型中没有“%1”。").arg(echoText(name));
    });
}

OwnPresetFile::Outcome OwnPresetFile::rename(const QString& from, const QString& to) const {
    return change([&from, &to](QList<OwnPreset>& presets) {
        QList<OwnPreset> others;
        OwnPreset* renamed = nullptr;
        // others leaves out the preset being renamed, so renaming it to its own name, or to
        // another composition of it, is allowed.
        for (OwnPreset& preset : presets)
            if (sameName(preset.name, from))
                renamed = &preset;
            else
                others << preset;
        if (!renamed) return QStringLiteral("我的题型中没有“%1”。").arg(echoText(from));
        if (const QString problem = presetNameProblem(to, others); !problem.isEmpty())
            return problem;
        renamed->name = presetName(to);
        return QString();
    });
}
