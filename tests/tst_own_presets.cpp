#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "read_only_folder.h"
#include "settings/core/own_presets.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

SheetRecipe presetRecipe(const char* name, int count = SheetQuestionCount) {
    const int place = presetNamed(QString::fromUtf8(name)).value();
    return {{SheetPart{presets()[place].recipe, place, count}}};
}

SheetRecipe week() {
    SheetRecipe recipe;
    for (const auto& [name, count] :
         {std::pair{"20以内进位加法", 20}, {"20以内退位减法", 20}, {"表内乘法", 10}})
        recipe.parts << presetRecipe(name, count).parts;
    return recipe;
}

// Five parts, each a preset with a long name: the most words a mix of presets writes.
SheetRecipe longMix() {
    SheetRecipe recipe;
    for (const char* name : {"两位数加一位数（进位）", "两位数减一位数（退位）", "7～9的乘法口诀",
                             "除数是整十数的除法", "20以内进位加法"})
        recipe.parts << presetRecipe(name, 10).parts;
    return recipe;
}

SheetRecipe carrySums() {
    FormOptions options;
    options.carry = ColumnRule::Always;
    options.distinct = true;
    return {{SheetPart{{OperationMode::Addition, 50, 0, options}, -1, SheetQuestionCount}}};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class OwnPresetsTest final : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void recipesAndFilesRoundTrip();
    void foreignFilesAreRefused_data();
    void foreignFilesAreRefused();
    void storeKeepsEveryChange();
    void addOrReplaceKeepsTheNameRules();
    void largestImportIsReadBack();
    void damagedFileIsKeptAside();
    void readOnlyFolderLosesNothing();
    void twoWritersKeepEachOthersPresets();
};

void OwnPresetsTest::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("says"); // a word of the refusal; empty when the name may be taken

    QTest::newRow("Chinese") << "周练 第3周"
                             << "";
    QTest::newRow("twenty characters") << QString(20, u'题') << "";
    QTest::newRow("quotes and slashes") << "a\"b'c/\\d"
                                        << "";
    QTest::newRow("empty") << ""
                           << "不能为空";
    QTest::newRow("spaces only") << "   "
                                 << "不能为空";
    QTest::newRow("twenty-one characters") << QString(21, u'题') << "最多 20 个字";
    QTest::newRow("a line break") << "周\n练"
                                  << "控制字符";
    QTest::newRow("a tab") << "周\t练"
                           << "控制字符";
    QTest::newRow("a direction mark") << QStringLiteral("周\u202E练") << "控制字符";
    QTest::newRow("a space in front") << " 周练"
                                      << "空格";
    QTest::newRow("a built-in name") << "表内乘法"
                                     << "常用题型";
    QTest::newRow("taken") << "我的加法"
                           << "已在";
    // Counted in characters once composed, whatever units Qt stores them in.
    const QString astral = QString::fromUcs4(U"\U00020000");
    QTest::newRow("twenty characters beyond the BMP") << astral.repeated(20) << "";
    QTest::newRow("twenty-one beyond the BMP") << astral.repeated(21) << "最多 20 个字";
    QTest::newRow("twenty accented, decomposed") << QStringLiteral("e\u0301").repeated(20) << "";
    QTest::newRow("taken, composed otherwise") << QStringLiteral("cafe\u0301") << "已在";
    QTest::newRow("a comma") << "周练,一"
                             << "";
}

void OwnPresetsTest::names() {
    QFETCH(QString, name);
    QFETCH(QString, says);
    const QList<OwnPreset> own = {{QStringLiteral("我的加法"), carrySums()},
                                  {QStringLiteral("caf\u00e9"), week()}};
    const QString problem = presetNameProblem(name, own);
    if (says.isEmpty())
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    else
        QVERIFY2(problem.contains(says), qPrintable(problem));
}

// A recipe of one part, a preset and a mix are written as codes write them and read back the
// same, and the same recipe gives the same sheet from the same seed after the trip.
void OwnPresetsTest::recipesAndFilesRoundTrip() {
    SheetRecipe shuffled = week();
    shuffled.shuffled = true;
    const QList<OwnPreset> own = {{QStringLiteral("我的加法"), carrySums()},
                                  {QStringLiteral("乘法"), presetRecipe("表内乘法")},
                                  {QStringLiteral("周练"), week()},
                                  {QStringLiteral("周练 打乱"), shuffled}};
    for (const OwnPreset& preset : own) {
        const QString code = recipeCode(preset.recipe);
        QCOMPARE(readRecipeCode(code), std::optional(preset.recipe));
    }
    // The old names find the units that took them over; a mix kept with the old presets' places
    // still reads to them.
    QCOMPARE(recipeCode(week()), QStringLiteral("X20P1I.20P1M.10P11"));
    const auto kept = readRecipeCode(QStringLiteral("X20PJ.20PL.10P11"));
    QVERIFY(kept);
    QCOMPARE(kept->parts[0].preset, 19);
    QCOMPARE(presets()[kept->parts[1].preset].name, QStringLiteral("20以内退位减法"));
    const auto read = readPresetsJson(presetsJson(own));
    QVERIFY(read);
    QCOMPARE(*read, own);
    for (int i = 0; i < own.size(); ++i)
        QCOMPARE(makeSheetOf((*read)[i].recipe, 99).sheet, makeSheetOf(own[i].recipe, 99).sheet);
}

void OwnPresetsTest::foreignFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = presetsJson({{QStringLiteral("我的加法"), carrySums()}});
    const auto with = [&good](const char* from, const char* to) {
        return QByteArray(good).replace(from, to);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n");
    QTest::newRow("a JSON list") << QByteArray("[]");
    QTest::newRow("another format") << with("vevuzov-presets", "vevuzov-record");
    QTest::newRow("a later version") << with("\"version\": 1", "\"version\": 2");
    QTest::newRow("a recipe no code has") << with("QCN5.1E.0", "QCN5.1E.0.1");
    QTest::newRow("an impossible recipe") << with("QCN5.1E.0", "QCN5.1.0");
    QTest::newRow("a control character") << with("我的加法", "我的\\u0007加法");
    // A mix whose last part is cut short after its options: no values, nothing read past it.
    QTest::newRow("a mix cut short") << with("QCN5.1E.0", "X20QCN5.1E");
    QTest::newRow("a mix cut short after a preset") << with("QCN5.1E.0", "X20P11.30QCN5.1E");
    QTest::newRow("a name not UTF-8") << with("我的加法", "\xff\xfe");
    const QByteArray twice = presetsJson(
        {{QStringLiteral("a"), carrySums()}, {QStringLiteral("b"), presetRecipe("表内乘法")}});
    QTest::newRow("a name twice") << QByteArray(twice).replace("\"b\"", "\"a\"");
}

void OwnPresetsTest::foreignFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!readPresetsJson(bytes));
}

// Each change reads the file afresh and writes it whole; a name is never taken twice, and a
// refused change leaves the file as it was.
void OwnPresetsTest::storeKeepsEveryChange() {
    QTemporaryDir dir;
    const OwnPresetFile file(dir.filePath(QStringLiteral("vevuzov")));
    OwnPresetFile::Outcome outcome;
    QVERIFY(file.load(&outcome).isEmpty());
    QVERIFY(outcome.done);
    QVERIFY(!QFileInfo::exists(file.filePath())); // nothing made until something is kept

    QVERIFY(file.add({{QStringLiteral("我的加法"), carrySums()}}).done);
    QVERIFY(file.add({{QStringLiteral("周练"), week()}}).done);
    const QByteArray before = [&] {
        QFile f(file.filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const OwnPresetFile::Outcome taken =
        file.add({{QStringLiteral("新的"), week()}, {QStringLiteral("周练"), carrySums()}});
    QVERIFY(!taken.done);
    QVERIFY(taken.problem.contains(QStringLiteral("已在")));
    QFile unchanged(file.filePath());
    QVERIFY(unchanged.open(QIODevice::ReadOnly));
    QCOMPARE(unchanged.readAll(), before);

    QVERIFY(file.rename(QStringLiteral("周练"), QStringLiteral("第一周")).done);
    QVERIFY(!file.rename(QStringLiteral("第一周"), QStringLiteral("表内乘法")).done);
    QVERIFY(file.addOrReplace({{QStringLiteral("我的加法"), presetRecipe("表内乘法")}}).done);
    QVERIFY(!file.remove(QStringLiteral("没有这个")).done);
    QCOMPARE(file.load(), (QList<OwnPreset>{{QStringLiteral("我的加法"), presetRecipe("表内乘法")},
                                            {QStringLiteral("第一周"), week()}}));
    QVERIFY(file.remove(QStringLiteral("我的加法")).done);
    // A name a later built-in preset takes does not make the file foreign; it is never taken anew.
    QVERIFY(writeFile(file.filePath(), presetsJson({{QStringLiteral("我的加法"), carrySums()},
                                                    {QStringLiteral("第一周"), week()}})
                                           .replace("我的加法", "表内乘法")));
    QCOMPARE(file.load().size(), 2);
    QVERIFY(!file.add({{QStringLiteral("表内乘法"), week()}}).done);
    QVERIFY(file.remove(QStringLiteral("表内乘法")).done);
    QCOMPARE(file.load(), (QList<OwnPreset>{{QStringLiteral("第一周"), week()}}));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An import over names already kept replaces them, but a built-in name, or a name twice, is
// refused before the file changes: no second "表内乘法" in the menu.
void OwnPresetsTest::addOrReplaceKeepsTheNameRules() {
    QTemporaryDir dir;
    const OwnPresetFile file(dir.path());
    QVERIFY(file.add({{QStringLiteral("周练"), week()}}).done);
    const QByteArray before = fileBytes(file.filePath());
    for (const QList<OwnPreset>& refused :
         {QList<OwnPreset>{{QStringLiteral("表内乘法"), week()}},
          QList<OwnPreset>{{QStringLiteral("新的"), week()}, {QStringLiteral("表内乘法"), week()}},
          QList<OwnPreset>{{QStringLiteral("周\n练"), week()}},
          QList<OwnPreset>{{QStringLiteral("新的"), week()}, {QStringLiteral("新的"), week()}}}) {
        const OwnPresetFile::Outcome outcome = file.addOrReplace(refused);
        QVERIFY(!outcome.done);
        QVERIFY(outcome.refused);
        QCOMPARE(fileBytes(file.filePath()), before);
    }
    QVERIFY(
        file.addOrReplace({{QStringLiteral("周练"), carrySums()}, {QStringLiteral("新的"), week()}})
            .done);
    QCOMPARE(file.load(), (QList<OwnPreset>{{QStringLiteral("周练"), carrySums()},
                                            {QStringLiteral("新的"), week()}}));
}

// What the program writes, it reads back: the largest import it takes is there on the next run,
// the presets kept before it too; one preset more is refused in one line and changes nothing,
// and so is a small file of many mixes that would grow past the limit once written out.
void OwnPresetsTest::largestImportIsReadBack() {
    QTemporaryDir dir;
    const OwnPresetFile file(dir.path());
    const QList<OwnPreset> older = {{QStringLiteral("我的加法"), carrySums()},
                                    {QStringLiteral("周练"), week()}};
    QVERIFY(file.add(older).done);
    // Names of one length, so that every preset takes the same room in the file.
    const auto named = [](int i) {
        return OwnPreset{QStringLiteral("周练%1").arg(i, 5, 10, QChar(u'0')), week()};
    };
    const qsizetype each =
        presetsJson({named(0), named(1)}).size() - presetsJson({named(0)}).size();
    QList<OwnPreset> imported;
    for (qsizetype i = 0; i < (LargestPresetsFile - presetsJson(older).size()) / each; ++i)
        imported << named(int(i));
    QVERIFY(presetsJson(older + imported).size() <= LargestPresetsFile);
    QVERIFY(presetsJson(older + imported).size() > LargestPresetsFile - each);
    QVERIFY(file.add(imported).done);
    QCOMPARE(OwnPresetFile(dir.path()).load(), older + imported);

    const QByteArray full = fileBytes(file.filePath());
    const OwnPresetFile::Outcome more = file.add({named(int(imported.size()))});
    QVERIFY(!more.done);
    QVERIFY(more.refused);
    QVERIFY2(more.problem.contains(QStringLiteral("没有做任何改动")), qPrintable(more.problem));
    QVERIFY(!more.problem.contains(u'\n'));
    QCOMPARE(fileBytes(file.filePath()), full);

    // 3,700 mixes in a compact file of a quarter of the limit: read, then refused whole.
    QTemporaryDir other;
    const OwnPresetFile small(other.path());
    QVERIFY(small.add(older).done);
    const QByteArray kept = fileBytes(small.filePath());
    QJsonArray compact;
    for (int i = 0; i < 3700; ++i)
        compact.append(QJsonObject{{QStringLiteral("name"), named(i).name},
                                   {QStringLiteral("recipe"), recipeCode(longMix())}});
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("format"), QStringLiteral("vevuzov-presets")},
                                  {QStringLiteral("version"), 1},
                                  {QStringLiteral("presets"), compact}})
            .toJson(QJsonDocument::Compact);
    QVERIFY(bytes.size() < LargestPresetsFile / 3);
    const auto read = readPresetsJson(bytes);
    QVERIFY(read);
    QVERIFY(small.add(*read).refused);
    QCOMPARE(fileBytes(small.filePath()), kept);
    QCOMPARE(small.load(), older);
}

// A damaged file is renamed aside, never deleted, and the presets start afresh.
void OwnPresetsTest::damagedFileIsKeptAside() {
    QTemporaryDir dir;
    const OwnPresetFile file(dir.path());
    const QByteArray damaged = presetsJson({{QStringLiteral("周练"), week()}}).left(40);
    QVERIFY(writeFile(file.filePath(), damaged));
    OwnPresetFile::Outcome outcome;
    QVERIFY(file.load(&outcome).isEmpty());
    QVERIFY(outcome.done);
    QVERIFY(outcome.keptAside.startsWith(file.filePath() + QStringLiteral(".kept-")));
    QFile kept(outcome.keptAside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    QVERIFY(presetsKeptAside(outcome.keptAside).contains(QStringLiteral("已改名保存")));

    // A second damaged file the same day gets a name of its own.
    QVERIFY(writeFile(file.filePath(), "{"));
    QVERIFY(file.add({{QStringLiteral("周练"), week()}}).done);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("presets.json.kept-*")}).size(), 2);
    QCOMPARE(file.load().size(), 1);
}

void OwnPresetsTest::readOnlyFolderLosesNothing() {
    ReadOnlyFolder folder;
    if (!folder.isReady()) QSKIP(qPrintable(folder.skipReason()));
    const OwnPresetFile file(folder.path());
    const OwnPresetFile::Outcome outcome = file.add({{QStringLiteral("周练"), week()}});
    QVERIFY(!outcome.done);
    QVERIFY2(outcome.problem.contains(QStringLiteral("无法保存我的题型")),
             qPrintable(outcome.problem));
    QVERIFY(file.load().isEmpty());
}

// Two windows saving at the same time each keep the other's presets.
void OwnPresetsTest::twoWritersKeepEachOthersPresets() {
    QTemporaryDir dir;
    constexpr int Each = 15;
    std::atomic<int> failed = 0;
    const auto writer = [&dir, &failed](QChar mark) {
        return QThread::create([&dir, &failed, mark] {
            const OwnPresetFile file(dir.path());
            for (int i = 0; i < Each; ++i)
                if (!file.add({{QStringLiteral("%1%2").arg(mark).arg(i), week()}}).done) ++failed;
        });
    };
    std::unique_ptr<QThread> first(writer(u'甲'));
    std::unique_ptr<QThread> second(writer(u'乙'));
    first->start();
    second->start();
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));
    QCOMPARE(failed.load(), 0);
    QCOMPARE(OwnPresetFile(dir.path()).load().size(), 2 * Each);
}

QTEST_MAIN(OwnPresetsTest)
#include "tst_own_presets.moc"
