// Sheet codes, the portable generator behind them, class sets, the page layout and the command
// line's reading: the widget-free core, linked alone.

#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "sheets.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// The SHA-1 of a sheet's 50 key lines: what pins a printed code's sheet.
QString keyHash(const Sheet& sheet) {
    QStringList lines;
    for (const Question& question : sheet.questions)
        lines << keyText(question);
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString firstQuestions(const Sheet& sheet, int count) {
    const LabelTexts texts = labelTexts((sheet).questions);
    QStringList questions;
    for (int q = 1; q <= count; ++q)
        questions << QStringLiteral("%1 %2 %3")
                         .arg(texts.operands[2 * q - 2], texts.operators[q - 1],
                              texts.operands[2 * q - 1]);
    return questions.join(QStringLiteral(", "));
}

// Every single character of the code mistyped as another of the codes' characters, and every two
// different neighbours swapped.
QStringList typosOf(const QString& code) {
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-");
    QStringList typos;
    for (qsizetype i = 0; i < code.size(); ++i) {
        for (const QChar c : alphabet)
            if (c != code[i]) typos << QString(code).replace(i, 1, c);
        if (i + 1 < code.size() && code[i] != code[i + 1])
            typos << code.left(i) + code[i + 1] + code[i] + code.mid(i + 2);
    }
    return typos;
}

// True when a sheet's code now is the code it was printed with: the same, or, for a code with
// a check character, the same before its "-" and checked by two characters after it.
bool printedAsBefore(const QString& now, const QString& printed) {
    const qsizetype dash = printed.lastIndexOf(u'-');
    if (dash < 0 || dash < printed.lastIndexOf(u'.')) return now == printed;
    return now.left(dash + 1) == printed.left(dash + 1) && now.size() == dash + 1 + CheckLength;
}

const qint64 Top = 2147483647;
const qint64 Bottom = -2147483648LL;

} // namespace

class SheetCodeTest final : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void pinnedCodes_data();
    void pinnedCodes();
    void threeNumberCodesKeepTheirSheets_data();
    void threeNumberCodesKeepTheirSheets();
    void mixedCodesKeepTheirSheets_data();
    void mixedCodesKeepTheirSheets();
    void mixedSheetsAsVertical();
    void checkedCodes_data();
    void checkedCodes();
    void typosAreRefused_data();
    void typosAreRefused();
    void slipsOfTheHandAreRefused();
    void unreadableCodes_data();
    void unreadableCodes();
    void laidOutCodes_data();
    void laidOutCodes();
    void layoutRefused_data();
    void layoutRefused();
    void optionFieldGrows();
    void boundedDraws_data();
    void boundedDraws();
    void classSetSheetsDiffer_data();
    void classSetSheetsDiffer();
};

void SheetCodeTest::roundTrip_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<bool>("decimal"); // the range written in decimal digits

    const struct {
        const char* name;
        qint64 max, min;
        quint64 seed;
        bool decimal;
    } ranges[] = {
        {"100/0", 100, 0, 12345, true},
        {"1/0, seed 0", 1, 0, 0, true},
        {"10/-5, largest seed", 10, -5, SeedCount - 1, true},
        {"a million/999999", 1000000, 999999, 77, true},
        {"longest decimal code", 1234567, -12345, 5, true},
        {"one character more", 1234567, -123456, 5, false},
        {"full 32 bits", Top, Bottom, SeedCount - 1, false},
        {"top/top-1", Top, Top - 1, 1, false},
    };
    for (int mode = 0; mode < 6; ++mode)
        for (const auto& r : ranges)
            QTest::addRow("mode %d, %s", mode, r.name)
                << mode << r.max << r.min << r.seed << r.decimal;
}

// Every sheet writes a short code of capitals, with its check at the end, that reads back, in
// any case, as the same sheet.
void SheetCodeTest::roundTrip() {
    QFETCH(int, mode);
    QFETCH(qint64, max);
    QFETCH(qint64, min);
    QFETCH(quint64, seed);
    QFETCH(bool, decimal);

    const auto sheet = makeSheet({OperationMode(mode), max, min, {}}, seed).sheet;
    QVERIFY(sheet);
    const QString code = sheetCode(*sheet);
    QVERIFY2(code.size() <= LongestCode, qPrintable(code));
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-Z.-]+\\.[0-9A-Z]{7}-[0-9A-Z]{2}$"))
                 .match(code)
                 .hasMatch(),
             qPrintable(code));
    QCOMPARE(code.startsWith(QString::number(mode + 1) + u'.'), decimal);
    if (decimal)
        QVERIFY(code.startsWith(
            QStringLiteral("%1.%2.%3.").arg(mode + 1).arg(numberToText(max), numberToText(min))));

    for (const QString& typed : {code, code.toLower(), QStringLiteral("  %1 ").arg(code)}) {
        const CodeReading reading = readSheetCode(typed);
        QVERIFY2(reading.sheet, qPrintable(reading.error));
        QCOMPARE(*reading.sheet, *sheet);
        QVERIFY(reading.error.isEmpty());
    }
}

void SheetCodeTest::pinnedCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("questions"); // the first three

    QTest::newRow("addition") << "1.100.0.0000001"
                              << "47 + 65, 24 + 25, 100 + 96";
    QTest::newRow("subtraction") << "2.20.-5.ZZZZZZZ"
                                 << "6 - 0, 6 - 0, 13 - 8";
    QTest::newRow("mixed +-") << "3.1000.0.0K3F9QZ"
                              << "48 + 199, 975 - 0, 941 + 311";
    QTest::newRow("multiplication") << "4.99.9.12AB34C"
                                    << "79 × 1, 47 × 8, 23 × 8";
    QTest::newRow("division") << "5.100.9.VEVUZOV"
                              << "44 ÷ 1, 96 ÷ 8, 91 ÷ 7";
    QTest::newRow("mixed x/") << "6.1000000.999999.0000042"
                              << "791368 ÷ 791368, 342198 ÷ 342198, 972580 ÷ 972580";
    QTest::newRow("wide addition")
        << "A.ZIK0ZJ.-ZIK0ZK.1"
        << "1117505640 + -2058284770, -1618510880 + 238269096, -1746025529 + -1022797067";
}

// The same code gives the same questions on any machine and in any later version; a change of
// the generator, the bounded draw or a rule of generation shows here.
void SheetCodeTest::pinnedCodes() {
    QFETCH(QString, code);
    QFETCH(QString, questions);
    const CodeReading reading = readSheetCode(code);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    QCOMPARE(firstQuestions(*reading.sheet, 3), questions);
}

void SheetCodeTest::threeNumberCodesKeepTheirSheets_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sheet"); // SHA-1 of the 50 key lines

    QTest::newRow("three numbers, 100/0") << "M000.2S.0.0K3F9QZ"
                                          << "b5f28971d5a3150f8aa7e2cfd7578ac0395c044f";
    QTest::newRow("three numbers, + ×, min 7") << "M54W.2S.7.ZGASKRL"
                                               << "759edb81740b695a43ba8bdb69df3fa99753b95e";
    QTest::newRow("brackets, min 7") << "M35S.2S.7.0K3F9QZ"
                                     << "2330e92043ed08587155365d724f45e0708485ec";
    QTest::newRow("100以内连加连减") << "PC.0K3F9QZ"
                                     << "30dc5f3877f9a5aba3df1ae7b1cb310adfe11049";
    QTest::newRow("两步混合运算") << "PD.VEVUZOV"
                                  << "76d1a6fc7d8651e24012add3883eb10dca7cc43d";
    QTest::newRow("带括号的混合运算") << "PE.0000001"
                                      << "bbd2447074a96352faa3227d6f1105629d3fa9c8";
    // Checked codes printed before rounds of distinct questions were spaced and brackets had to
    // matter.
    QTest::newRow("checked, brackets") << "M35S.2S.7.0K3F9QZ-6"
                                       << "d3244326b1b9b5ee7be5bfb4ada45aeca2077912";
    QTest::newRow("checked, brackets, distinct") << "MI68.2S.1E.0K3F9QZ-1"
                                                 << "2fa14f26f7931e83d5ec72656c2c469c3434fa48";
    QTest::newRow("checked, carry, distinct") << "GCNL.K.0.0K3F9QZ-9"
                                              << "3912ef2dcc38842e08ead506da00ee9452404bc5";
    QTest::newRow("checked, signed, distinct") << "ICN4.2.-2.0K3F9QZ-5"
                                               << "3079d0f13a8fb0c1522ac2ba019b1b5868137442";
    QTest::newRow("checked, remainder, distinct") << "KCO0.K.3.0K3F9QZ-V"
                                                  << "ae91ef2ef3afcede12c39ff261ab0426ff16edd0";
    QTest::newRow("checked, times, distinct") << "JIYO.9.9.0K3F9QZ-Z"
                                              << "e5d6e611d70b3c6957dc463bc721441fd3b84fc0";
    QTest::newRow("checked 20以内进位加法") << "P2.0K3F9QZ-Q"
                                            << "62cf2c08b5f633c093002f7ace6ace5ecb3e297f";
    QTest::newRow("checked 带括号的混合运算") << "PE.0K3F9QZ-T"
                                              << "cb63f91d6cf843e3f0d1f74f83e7e8cc4748b34c";
}

// Codes printed under earlier draws keep the sheets they were printed with, whatever the draws
// have become since.
void SheetCodeTest::threeNumberCodesKeepTheirSheets() {
    QFETCH(QString, code);
    QFETCH(QString, sheet);
    const CodeReading reading = readSheetCode(code);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    QCOMPARE(keyHash(*reading.sheet), sheet);
    // Its code is printed as before, checked as codes are checked now, and reads back to the same
    // sheet; a new sheet of the same recipe has today's draws and a code of its own.
    QVERIFY2(printedAsBefore(sheetCode(*reading.sheet), code),
             qPrintable(sheetCode(*reading.sheet)));
    QCOMPARE(readSheetCode(sheetCode(*reading.sheet)).sheet, reading.sheet);
    const int preset = reading.sheet->preset;
    const Sheet fresh =
        preset >= 0
            ? *makePresetSheet(*presetNamed(presets()[preset].name), reading.sheet->seed).sheet
            : *makeSheet(reading.sheet->recipe, reading.sheet->seed).sheet;
    QCOMPARE(fresh.draws, NewestDraws);
    QVERIFY(sheetCode(fresh).contains(u'-'));
    QVERIFY(sheetCode(fresh) != code);
    QCOMPARE(readSheetCode(sheetCode(fresh)).sheet, std::optional(fresh));
}

void SheetCodeTest::mixedCodesKeepTheirSheets_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("sheet"); // SHA-1 of the 50 key lines, as first printed

    QTest::newRow("three presets")
        << "X20PJ.20PL.10P11.KOUII9P-J" << 27 << "761d2c338e2df46a1c6624ce7f3ebe5a0e1efdba";
    QTest::newRow("shuffled, a recipe of its own")
        << "XS20QCN5.1E.0.20P11.10PL.RCR7KPJ-J" << 35 << "88d013bdb716ffe5de575f3a23b0dc887926fec2";
}

// A sheet of several parts keeps its questions and its order for good, on a machine where the
// own presets it was made from were never kept: the code holds every part.
void SheetCodeTest::mixedCodesKeepTheirSheets() {
    QFETCH(QString, code);
    QFETCH(int, length);
    QFETCH(QString, sheet);
    const CodeReading reading = readSheetCode(code);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    QCOMPARE(keyHash(*reading.sheet), sheet);
    QVERIFY2(printedAsBefore(sheetCode(*reading.sheet), code),
             qPrintable(sheetCode(*reading.sheet)));
    QCOMPARE(sheetCode(*reading.sheet).size(), length);
    QVERIFY(sheetCode(*reading.sheet).size() <= LongestMixedCode);
}

// A sheet of several parts is set out as 竖式 when every part has one; its code says so and
// brings the layout back, and a part without 竖式 refuses it.
void SheetCodeTest::mixedSheetsAsVertical() {
    CodeReading reading = readSheetCode(QStringLiteral("X20PJ.20PL.10P11.KOUII9P-J"));
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    Sheet sheet = *reading.sheet;
    QVERIFY(layoutProblem(sheet, SheetLayout::Vertical).isEmpty());
    sheet.layout = SheetLayout::Written;
    const QString code = sheetCode(sheet);
    QVERIFY2(code.startsWith(QStringLiteral("ZX20PJ.20PL.10P11.KOUII9P-")), qPrintable(code));
    QCOMPARE(readSheetCode(code).sheet, std::optional(sheet));
    QCOMPARE(redrawn(sheet, 5).layout, SheetLayout::Written);

    reading = readSheetCode(QStringLiteral("XS20QCN5.1E.0.20P11.10PL.RCR7KPJ-J"));
    QVERIFY(reading.sheet);
    QVERIFY(layoutProblem(*reading.sheet, SheetLayout::Vertical).isEmpty());
    const int brackets = *presetNamed(QStringLiteral("带括号的混合运算"));
    const SheetMaking withBrackets = makeMixedSheet(
        {reading.sheet->parts[0], {presets()[brackets].recipe, brackets, 30}}, false, 9);
    QVERIFY(withBrackets.sheet);
    QVERIFY(layoutProblem(*withBrackets.sheet, SheetLayout::Vertical)
                .contains(QStringLiteral("没有竖式")));
}

void SheetCodeTest::checkedCodes_data() {
    QTest::addColumn<QString>("old");     // as printed before the check character
    QTest::addColumn<QString>("checked"); // as printed with one check character
    QTest::addColumn<QString>("now");     // the same sheet's code now, with two

    QTest::newRow("addition") << "1.100.0.0000001"
                              << "1.100.0.0000001-6"
                              << "1.100.0.0000001-VC";
    QTest::newRow("short seed") << "5.100.9.7Q"
                                << "5.100.9.000007Q-M"
                                << "5.100.9.000007Q-FI";
    QTest::newRow("negative min") << "2.20.-5.ZZZZZZZ"
                                  << "2.20.-5.ZZZZZZZ-E"
                                  << "2.20.-5.ZZZZZZZ-LV";
    QTest::newRow("division") << "5.100.9.VEVUZOV"
                              << "5.100.9.VEVUZOV-F"
                              << "5.100.9.VEVUZOV-HW";
    QTest::newRow("wide addition") << "A.ZIK0ZJ.-ZIK0ZK.1"
                                   << "A.ZIK0ZJ.-ZIK0ZK.0000001-C"
                                   << "A.ZIK0ZJ.-ZIK0ZK.0000001-8T";
    QTest::newRow("options") << "G00H.K.0.0K3F9QZ"
                             << "G00H.K.0.0K3F9QZ-7"
                             << "G00H.K.0.0K3F9QZ-BK";
    QTest::newRow("preset") << "P3.0K3F9QZ"
                            << "P3.0K3F9QZ-I"
                            << "P3.0K3F9QZ-AH";
}

// A sheet read from its old code prints today's code, worked out here by hand, and the code of
// each kind brings back the same sheet: a code once printed reads for good, and the check
// characters of a code printed now never change.
void SheetCodeTest::checkedCodes() {
    QFETCH(QString, old);
    QFETCH(QString, checked);
    QFETCH(QString, now);
    const CodeReading before = readSheetCode(old);
    QVERIFY2(before.sheet, qPrintable(before.error));
    QCOMPARE(sheetCode(*before.sheet), now);
    for (const QString& code : {checked, now}) {
        const CodeReading reading = readSheetCode(code.toLower());
        QVERIFY2(reading.sheet, qPrintable(reading.error));
        QCOMPARE(*reading.sheet, *before.sheet);
    }
}

void SheetCodeTest::typosAreRefused_data() {
    QTest::addColumn<QString>("old"); // the sheet, by a code printed before

    QTest::newRow("decimal") << "5.100.9.0K3F9QZ";
    QTest::newRow("decimal, zeros by the dots") << "3.1000.0.0000010";
    QTest::newRow("decimal, negative") << "2.20.-5.ZZZZZZZ";
    QTest::newRow("decimal, long") << "6.1000000.999999.0000042";
    QTest::newRow("base 36") << "A.ZIK0ZJ.-ZIK0ZK.1";
    QTest::newRow("base 36, top") << "E.ZIK0ZJ.ZIK0ZI.0K3F9QZ";
    QTest::newRow("options") << "G00H.K.0.0K3F9QZ";
    QTest::newRow("options, negative") << "G00G.K.-5.Z0000X0";
    QTest::newRow("options, wide range") << "G00G.ZIK0ZJ.-ZIK0ZK.0K3F9QZ";
    QTest::newRow("preset 0") << "P0.0000000";
    QTest::newRow("preset 3") << "P3.0K3F9QZ";
    QTest::newRow("preset 10") << "PA.9000000";
    QTest::newRow("three parts") << "X20PJ.20PL.10P11.KOUII9P-J";
    QTest::newRow("three parts, shuffled, with a recipe") << "XS20QCN5.1E.0.20P11.10PL.RCR7KPJ-J";
}

// Every single character of a printed code mistyped as another of the code's characters, and
// every two different neighbours swapped, is refused: never read as a sheet, old or new.
void SheetCodeTest::typosAreRefused() {
    QFETCH(QString, old);
    const CodeReading reading = readSheetCode(old);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    const QString code = sheetCode(*reading.sheet);
    for (const QString& typo : typosOf(code)) {
        const CodeReading wrong = readSheetCode(typo);
        QVERIFY2(!wrong.sheet, qPrintable(code + QStringLiteral(" read as ") + typo));
        QVERIFY2(wrong.error.contains(QStringLiteral("卷号有误")) ||
                     wrong.error.contains(QStringLiteral("无法识别")),
                 qPrintable(wrong.error));
    }
}

namespace {

// The slips a hand makes beyond one character: two characters swapped wherever they stand, a
// twin typed as another ("11" -> "22"), a character put in, a character left out.
struct Slips {
    QStringList swaps, twins, added, dropped;
};

Slips slipsOf(const QString& code) {
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-");
    Slips slips;
    for (qsizetype i = 0; i < code.size(); ++i) {
        for (qsizetype j = i + 1; j < code.size(); ++j)
            if (code[i] != code[j]) {
                QString swapped = code;
                std::swap(swapped[i], swapped[j]);
                slips.swaps << swapped;
            }
        if (i + 1 < code.size() && code[i] == code[i + 1])
            for (const QChar c : alphabet)
                if (c != code[i]) slips.twins << QString(code).replace(i, 2, QString(2, c));
        slips.dropped << QString(code).remove(i, 1);
    }
    for (qsizetype i = 0; i <= code.size(); ++i)
        for (const QChar c : alphabet)
            slips.added << QString(code).insert(i, c);
    return slips;
}

// Codes of every kind printed now, the same every run: short ones, with options, of presets, of
// several parts, as 竖式.
QList<Sheet> sampleSheets() {
    QList<Sheet> sheets;
    FormOptions carry;
    carry.carry = ColumnRule::Always;
    for (int i = 0; i < 60; ++i) {
        const quint64 seed = quint64(i + 1) * 2654435761ULL % SeedCount;
        const auto mode = OperationMode(i % TwoNumberModeCount);
        std::optional<Sheet> sheet;
        switch (i % 5) {
        case 0:
            sheet = makeSheet({mode, 20 + 37 * i, 9, {}}, seed).sheet;
            break;
        case 1:
            sheet = makeSheet({OperationMode::Addition, 50 + i, 0, carry}, seed).sheet;
            break;
        case 2:
            sheet = makePresetSheet(i % int(presets().size()), seed).sheet;
            break;
        case 3:
            sheet = readSheetCode(QStringLiteral("X20PJ.20PL.10P11.KOUII9P-J")).sheet;
            if (sheet) sheet = redrawn(*sheet, seed);
            break;
        default:
            sheet = makeSheet({OperationMode::Addition, 999, 0, {}}, seed).sheet;
            if (sheet) sheet->layout = SheetLayout::Vertical;
        }
        if (sheet) sheets << *sheet;
    }
    return sheets;
}

} // namespace

// A code typed with a slip of the hand is refused, or read as the very sheet it names: never as
// another sheet, for a swap or a twin at any distance, and for a character put in or left out
// at most once in a thousand slips.
void SheetCodeTest::slipsOfTheHandAreRefused() {
    qsizetype slipCount = 0;
    qsizetype insertionsMissed = 0;
    const QList<Sheet> sheets = sampleSheets();
    QCOMPARE(sheets.size(), 60);
    for (const Sheet& sheet : sheets) {
        const QString code = sheetCode(sheet);
        const Slips slips = slipsOf(code);
        const auto misread = [&sheet](const QString& slip) {
            const CodeReading reading = readSheetCode(slip);
            return reading.sheet && *reading.sheet != sheet;
        };
        for (const QStringList* kind : {&slips.swaps, &slips.twins})
            for (const QString& slip : *kind)
                QVERIFY2(!misread(slip), qPrintable(code + QStringLiteral(" read as ") + slip));
        for (const QStringList* kind : {&slips.added, &slips.dropped})
            insertionsMissed += std::count_if(kind->begin(), kind->end(), misread);
        slipCount +=
            slips.swaps.size() + slips.twins.size() + slips.added.size() + slips.dropped.size();
    }
    qInfo("%lld of %lld slips read as another sheet", qlonglong(insertionsMissed),
          qlonglong(slipCount));
    QVERIFY(insertionsMissed * 1000 <= slipCount);

    // The sheet up to 20 typed with a 7 put in read as a sheet up to 720 by its old code; its code
    // now refuses that, and the old code still reads as it always did.
    const CodeReading printed = readSheetCode(QStringLiteral("1.20.0.KDTAIMP-K"));
    QVERIFY2(printed.sheet, qPrintable(printed.error));
    QVERIFY(readSheetCode(QStringLiteral("1.720.0.KDTAIMP-K")).sheet);
    const QString now = sheetCode(*printed.sheet);
    QVERIFY(!readSheetCode(QString(now).insert(2, u'7')).sheet);
}

void SheetCodeTest::laidOutCodes_data() {
    QTest::addColumn<QString>("old"); // the sheet, by a code printed before
    QTest::addColumn<int>("layout");
    QTest::addColumn<QChar>("mark");
    QTest::newRow("竖式, decimal")
        << "5.100.9.0K3F9QZ" << int(SheetLayout::Vertical) << QChar(u'Y');
    QTest::newRow("列竖式, decimal")
        << "1.999.0.0000010" << int(SheetLayout::Written) << QChar(u'Z');
    QTest::newRow("竖式, base 36")
        << "E.ZIK0ZJ.0.0K3F9QZ" << int(SheetLayout::Vertical) << QChar(u'Y');
    QTest::newRow("竖式, options")
        << "G00H.K.0.0K3F9QZ" << int(SheetLayout::Vertical) << QChar(u'Y');
    QTest::newRow("列竖式, preset") << "P3.0K3F9QZ" << int(SheetLayout::Written) << QChar(u'Z');
}

// A sheet set out as 竖式 or for 列竖式 has its letter before its code and comes back with it;
// the same sheet as presented keeps its code, and any typo of the laid-out code, its letter
// dropped or changed among them, is refused rather than read as another sheet.
void SheetCodeTest::laidOutCodes() {
    QFETCH(QString, old);
    QFETCH(int, layout);
    QFETCH(QChar, mark);
    CodeReading reading = readSheetCode(old);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    Sheet sheet = *reading.sheet;
    const QString presented = sheetCode(sheet);
    QCOMPARE(layoutProblem(sheet, SheetLayout(layout)), QString());
    sheet.layout = SheetLayout(layout);
    const QString code = sheetCode(sheet);
    QVERIFY2(code.startsWith(mark) && code.size() <= LongestFormCode + 1, qPrintable(code));
    reading = readSheetCode(code.toLower());
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    QVERIFY(*reading.sheet == sheet);
    sheet.layout = SheetLayout::AsPresented;
    QCOMPARE(sheetCode(sheet), presented);

    QStringList typos = typosOf(code);
    typos << code.mid(1) << mark + presented;
    for (const QString& typo : typos) {
        const CodeReading wrong = readSheetCode(typo);
        QVERIFY2(!wrong.sheet, qPrintable(code + QStringLiteral(" read as ") + typo));
    }
}

void SheetCodeTest::layoutRefused_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("problem");
    const QString only = QStringLiteral("：竖式只列两个数的加、减、乘、除。");
    QTest::newRow("three numbers") << int(OperationMode::Combined) << qint64(0) << false << false
                                   << QStringLiteral("三个数的混合运算没有竖式") + only;
    QTest::newRow("brackets") << int(OperationMode::Combined) << qint64(0) << true << false
                              << QStringLiteral("带括号的混合运算没有竖式") + only;
    QTest::newRow("a missing number") << int(OperationMode::Addition) << qint64(0) << false << true
                                      << QStringLiteral("求未知数的题没有竖式") + only;
    QTest::newRow("negative numbers")
        << int(OperationMode::Addition) << qint64(-50) << false << false
        << QStringLiteral("这个范围出的题有负数，没有竖式：请把最小值设为 0 或更大。");
}

// A sheet with no 竖式 is refused with its reason, and so is a code that asks for one.
void SheetCodeTest::layoutRefused() {
    QFETCH(int, mode);
    QFETCH(qint64, min);
    QFETCH(bool, brackets);
    QFETCH(bool, blank);
    QFETCH(QString, problem);
    FormOptions options = startingOptions(OperationMode(mode));
    options.brackets = brackets;
    options.blank = blank;
    const SheetMaking made = makeSheet({OperationMode(mode), 100, min, options}, 99);
    QVERIFY2(made.sheet, qPrintable(made.problem));
    for (const SheetLayout layout : {SheetLayout::Vertical, SheetLayout::Written})
        QCOMPARE(layoutProblem(*made.sheet, layout), problem);
    Sheet sheet = *made.sheet;
    sheet.layout = SheetLayout::Vertical;
    const CodeReading reading = readSheetCode(sheetCode(sheet));
    QVERIFY(!reading.sheet);
    QCOMPARE(reading.error, QStringLiteral("卷号有误：") + problem);
}

void SheetCodeTest::unreadableCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason"); // a word of the one-line error

    QTest::newRow("empty") << ""
                           << "无法识别";
    QTest::newRow("three fields") << "5.100.2"
                                  << "无法识别";
    QTest::newRow("five fields") << "5.100.2.ABC.D"
                                 << "无法识别";
    QTest::newRow("mode 7") << "7.100.2.ABC"
                            << "无法识别";
    QTest::newRow("mode G") << "G.2S.2.ABC"
                            << "无法识别";
    QTest::newRow("mode 0") << "0.100.2.ABC"
                            << "无法识别";
    QTest::newRow("letter in a decimal range") << "5.10A.2.ABC"
                                               << "无法识别";
    QTest::newRow("eight seed digits") << "5.100.2.ABCDEFGH"
                                       << "无法识别";
    QTest::newRow("empty seed") << "5.100.2."
                                << "无法识别";
    QTest::newRow("outside the alphabet") << "5.100.2.AB_C"
                                          << "无法识别";
    QTest::newRow("plus sign") << "5.+100.2.ABC"
                               << "无法识别";
    QTest::newRow("full-width digit") << "5.１00.2.ABC"
                                      << "无法识别";
    // Letters whose capitals are ASCII: read after folding the case, they would be other codes.
    QTest::newRow("long s") << QString::fromUtf8("1.100.9.ſſ") << "无法识别";
    QTest::newRow("sharp s") << QString::fromUtf8("1.100.9.ß") << "无法识别";
    QTest::newRow("dotless i") << QString::fromUtf8("1.100.9.ıı") << "无法识别";
    QTest::newRow("line breaks") << "5.100\n.2.ABC\n\n1"
                                 << "无法识别";
    QTest::newRow("too long") << "1.1000000000.-100000000.ABCDEFG"
                              << "无法识别";
    QTest::newRow("beyond 32 bits") << "A.ZIK0ZK.0.ABC"
                                    << "无法识别";
    QTest::newRow("max not above min") << "5.100.100.ABC"
                                       << "范围无效";
    QTest::newRow("max below 1") << "1.0.-5.ABC"
                                 << "范围无效";
    // Without options such a sheet would print the short code 4.9.9.…, which reads as no range.
    QTest::newRow("options field of none, 9 by 9") << "J000.9.9.0K3F9QZ"
                                                   << "输入有误";
    // 2^62: above every bit the option table has.
    QTest::newRow("options beyond the table") << "GZ1CI99JJ7474.K.0.0K3F9QZ"
                                              << "无法识别的选项";
    QTest::newRow("check of another code") << "5.100.9.0K3F9QZ-5"
                                           << "卷号有误";
    QTest::newRow("no check after the dash") << "5.100.9.0K3F9QZ-"
                                             << "卷号有误";
    QTest::newRow("a minus alone") << "-"
                                   << "卷号有误";
    QTest::newRow("short seed and a check") << "5.100.9.7Q-H"
                                            << "卷号有误";
    // "." and "-" count as "0" in the check: a dot moved past a zero keeps it, the reader not.
    QTest::newRow("dot moved past a zero") << "5.10.09.0K3F9QZ-4"
                                           << "卷号有误";
}

void SheetCodeTest::unreadableCodes() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    const CodeReading reading = readSheetCode(code);
    QVERIFY(!reading.sheet);
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
    QVERIFY(!reading.error.contains(u'\n'));
}

// The options field is read to its ".", so options beyond the first three digits' bits can come;
// the first codes' three digits read as before.
void SheetCodeTest::optionFieldGrows() {
    const CodeReading three = readSheetCode(QStringLiteral("G00H.K.0.0K3F9QZ"));
    const CodeReading five = readSheetCode(QStringLiteral("G0000H.K.0.0K3F9QZ"));
    QVERIFY2(three.sheet, qPrintable(three.error));
    QVERIFY2(five.sheet, qPrintable(five.error));
    QCOMPARE(*five.sheet, *three.sheet);
    QCOMPARE(sheetCode(*five.sheet), QStringLiteral("G00H.K.0.0K3F9QZ-BK"));
}

void SheetCodeTest::boundedDraws_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    const qint64 least = std::numeric_limits<qint64>::min();
    const qint64 most = std::numeric_limits<qint64>::max();
    QTest::newRow("one to ten") << qint64(1) << qint64(10);
    QTest::newRow("one value") << qint64(7) << qint64(7);
    QTest::newRow("empty gives the lower bound") << qint64(5) << qint64(4);
    QTest::newRow("across zero") << qint64(-3) << qint64(3);
    QTest::newRow("full 32 bits") << Bottom << Top;
    QTest::newRow("all 64 bits") << least << most;
    QTest::newRow("top of 64 bits") << most - 2 << most;
}

// Every draw lies in its range; a small range meets each of its values about equally often.
void SheetCodeTest::boundedDraws() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    const auto random = makeSeededRandom(99);
    QHash<qint64, int> seen;
    const int draws = 7000;
    for (int i = 0; i < draws; ++i) {
        const qint64 value = random->randomInRange(a, b);
        QVERIFY(b < a ? value == a : value >= a && value <= b);
        ++seen[value];
    }
    if (b >= a && quint64(b) - quint64(a) < 10) {
        const int values = int(b - a + 1);
        QCOMPARE(int(seen.size()), values);
        for (const int count : seen)
            QVERIFY2(std::abs(count - draws / values) < draws / values / 5,
                     qPrintable(QString::number(count)));
    }
}

void SheetCodeTest::classSetSheetsDiffer_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("differentSheets");
    QTest::newRow("division 100/9, 30 sheets") << 4 << qint64(100) << qint64(9) << 30 << 30;
    QTest::newRow("addition 1/0, 200 sheets") << 0 << qint64(1) << qint64(0) << 200 << 200;
    // Every division of this range is 1 ÷ 1: one sheet only, whatever the seed.
    QTest::newRow("division 1/0, only one sheet") << 4 << qint64(1) << qint64(0) << 5 << 1;
}

// The first sheet stays first, every sheet has its own code, and the questions differ wherever
// the range leaves room for it.
void SheetCodeTest::classSetSheetsDiffer() {
    QFETCH(int, mode);
    QFETCH(qint64, max);
    QFETCH(qint64, min);
    QFETCH(int, count);
    QFETCH(int, differentSheets);
    const auto first = makeSheet({OperationMode(mode), max, min, {}}, 3).sheet;
    QVERIFY(first);
    const auto seeds = makeSeedSequence(8);
    const QList<Sheet> sheets = classSet(*first, count, *seeds);
    QCOMPARE(sheets.size(), count);
    QCOMPARE(sheets.first(), *first);
    QSet<QString> codes, questions;
    for (const Sheet& sheet : sheets) {
        QCOMPARE(int(sheet.recipe.mode), mode);
        QCOMPARE(sheet.recipe.max, max);
        QCOMPARE(sheet.recipe.min, min);
        codes << sheetCode(sheet);
        questions << firstQuestions(sheet, 50);
    }
    QCOMPARE(int(codes.size()), count);
    QCOMPARE(int(questions.size()), differentSheets);
}

QTEST_GUILESS_MAIN(SheetCodeTest)
#include "tst_sheet_code.moc"
