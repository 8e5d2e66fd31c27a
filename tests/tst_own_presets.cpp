#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "read_only_folder.h"
#include "settings/core/own_presets.h"

#include <QDir>
#include <QFile>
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
}

void OwnPresetsTest::names() {
    QFETCH(QString, name);
    QFETCH(QString, says);
    const QList<OwnPreset> own = {{QStringLiteral("我的加法"), carrySums()}};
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
    QVERIFY(file.put({QStringLiteral("我的加法"), presetRecipe("表内乘法")}).done);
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
