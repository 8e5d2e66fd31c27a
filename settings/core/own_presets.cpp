#include "settings/core/own_presets.h"

#include "base/core/echo_text.h"
#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>

namespace {

const QString Format = QStringLiteral("vevuzov-presets");
constexpr int Version = 1;
// Longer than any save takes; a lock left by a killed program is taken over after this.
constexpr int LockWaitMs = 5000;

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// What any name must be, in a file as when it is typed.
QString nameFormProblem(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("题型名称不能为空。");
    if (name.size() > LongestPresetName)
        return QStringLiteral("题型名称最多 %1 个字。").arg(LongestPresetName);
    if (hasControlCharacter(name) || name.trimmed() != name)
        return QStringLiteral("题型名称不能含控制字符，也不能以空格开头或结尾。");
    return {};
}

} // namespace

QString presetNameProblem(const QString& name, const QList<OwnPreset>& own) {
    if (const QString problem = nameFormProblem(name); !problem.isEmpty()) return problem;
    if (presetNamed(name)) return QStringLiteral("“%1”是常用题型的名称，请换一个名称。").arg(name);
    if (ownPresetNamed(own, name))
        return QStringLiteral("“%1”已在我的题型中，请换一个名称。").arg(name);
    return {};
}

std::optional<OwnPreset> ownPresetNamed(const QList<OwnPreset>& own, const QString& name) {
    for (const OwnPreset& preset : own)
        if (preset.name == name) return preset;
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
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        top.value(QStringLiteral("format")).toString() != Format ||
        top.value(QStringLiteral("version")).toInt() != Version ||
        !top.value(QStringLiteral("presets")).isArray())
        return std::nullopt;
    QList<OwnPreset> presets;
    for (const QJsonValue& value : top.value(QStringLiteral("presets")).toArray()) {
        const QString name = value.toObject().value(QStringLiteral("name")).toString();
        const auto recipe =
            readRecipeCode(value.toObject().value(QStringLiteral("recipe")).toString());
        // A name a later built-in preset took stays readable: the built-in one goes first.
        if (!recipe || !nameFormProblem(name).isEmpty() || ownPresetNamed(presets, name))
            return std::nullopt;
        presets << OwnPreset{name, *recipe};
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
        const QString base = QStringLiteral("%1.kept-%2")
                                 .arg(filePath(), QDate::currentDate().toString(Qt::ISODate));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = QStringLiteral("%1-%2").arg(base).arg(n);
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
    if (!lock.tryLock(LockWaitMs))
        return failed(lock.error() == QLockFile::LockFailedError
                          ? QStringLiteral("文件正被另一个窗口使用，请稍后再试。")
                          : QDir::toNativeSeparators(m_folder));
    QList<OwnPreset> presets = load(&outcome);
    if (!outcome.done) return outcome;
    if (const QString refused = change(presets); !refused.isEmpty()) {
        outcome.done = false;
        outcome.problem = refused;
        return outcome;
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(presetsJson(presets)) < 0 || !file.commit())
        return failed(
            QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(filePath()), file.errorString()));
    return outcome;
}

OwnPresetFile::Outcome OwnPresetFile::add(const QList<OwnPreset>& added) const {
    return change([&added](QList<OwnPreset>& presets) {
        for (const OwnPreset& preset : added) {
            if (const QString problem = presetNameProblem(preset.name, presets); !problem.isEmpty())
                return problem;
            presets << preset;
        }
        return QString();
    });
}

OwnPresetFile::Outcome OwnPresetFile::put(const OwnPreset& preset) const {
    return change([&preset](QList<OwnPreset>& presets) {
        for (OwnPreset& own : presets)
            if (own.name == preset.name) {
                own = preset;
                return QString();
            }
        if (const QString problem = presetNameProblem(preset.name, presets); !problem.isEmpty())
            return problem;
        presets << preset;
        return QString();
    });
}

OwnPresetFile::Outcome OwnPresetFile::remove(const QString& name) const {
    return change([&name](QList<OwnPreset>& presets) {
        const auto removed =
            presets.removeIf([&name](const OwnPreset& p) { return p.name == name; });
        return removed ? QString() : QStringLiteral("我的题型中没有“%1”。").arg(echoText(name));
    });
}

OwnPresetFile::Outcome OwnPresetFile::rename(const QString& from, const QString& to) const {
    return change([&from, &to](QList<OwnPreset>& presets) {
        QList<OwnPreset> others;
        OwnPreset* renamed = nullptr;
        for (OwnPreset& preset : presets)
            if (preset.name == from)
                renamed = &preset;
            else
                others << preset;
        if (!renamed) return QStringLiteral("我的题型中没有“%1”。").arg(echoText(from));
        if (const QString problem = presetNameProblem(to, others); !problem.isEmpty())
            return problem;
        renamed->name = to;
        return QString();
    });
}
