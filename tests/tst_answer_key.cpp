// The printed answer key: the print window's buttons that print it, the key of a sheet whose
// tab changed during its reveal, and Enter walking the answers the key is checked against.

#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "pdf_tools.h"
#include "print/core/sheet_page.h"
#include "print/page_set.h"
#include "reference_answer.h"
#include "settings/settings_handlers.h"
#include "test_app.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

class TestAnswerKey : public QObject {
    Q_OBJECT

private slots:
    void enterWalksTheAnswers();
    void middleButtonsSitEvenlyBetweenTheOthers();
    void answerPage_data();
    void answerPage();
    void answerPageThatDoesNotPrint_data();
    void answerPageThatDoesNotPrint();
    void tabChangeDuringTheReveal();
    void keyFramesTheMissingNumber();
};

namespace {

// Strips every whitespace character, so comparisons with extracted PDF text do not depend on how
// the extraction spaces or breaks the words.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// All boxes but the last are filled, so "检查" stays hidden until the last box gets its answer; each
// key press must move focus exactly one box on.
void TestAnswerKey::enterWalksTheAnswers() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    const GridControls& g = w.grid;
    w.show();
    // The window has to be active for key clicks to reach the focused box and for focusWidget() to
    // report it.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int q = 0; q < SlotCount - 1; ++q)
        g.answerBoxes[q]->setText(QString::number(q));
    QSignalSpy checks(c.checkButton, &QPushButton::clicked);

    g.answerBoxes[0]->setFocus();
    for (int q = 0; q < SlotCount - 1; ++q) {
        // Even q presses Enter and odd q presses Return, so both keys are shown to move the focus.
        QTest::keyClick(QApplication::focusWidget(), q % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), g.answerBoxes[q + 1]);
    }
    // In the last box Enter goes nowhere while "检查" is hidden ...
    QTest::keyClick(g.answerBoxes[49], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), g.answerBoxes[49]);
    QVERIFY(c.checkButton->isHidden());

    // ... and to "检查" once the last answer has shown it; Enter presses nothing by itself.
    QTest::keyClicks(g.answerBoxes[49], QStringLiteral("49"));
    QVERIFY(c.checkButton->isVisible());
    QTest::keyClick(g.answerBoxes[49], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c.checkButton);
    // A count of 0 shows that moving focus onto "检查" did not press it.
    QCOMPARE(checks.count(), 0);

    // The closing checks show that no Enter press marked, sounded or revealed anything: every box
    // keeps its number, no wrong frame or clip appears, the timer's period is 0 and the cover
    // stays at y 52.
    for (int q = 0; q < SlotCount; ++q)
        QCOMPARE(g.answerBoxes[q]->text(), QString::number(q));
    QVERIFY(g.wrongFrames[0]->isHidden());
    QVERIFY(app.clips->played.empty());
    QCOMPARE(period(w.revealTimer), 0);
    QCOMPARE(w.controls.cover->y(), 52);
}

// Five buttons share one row at y 640 with height 32, each wide enough for its text; the outer two
// are pinned and the middle three must have equal widths and equal gaps.
void TestAnswerKey::middleButtonsSitEvenlyBetweenTheOthers() {
    TestApp app;
    PrintWindow preview(*app.window, QByteArray());
    const QStringList names = {"按钮_打印", "按钮_打印练习卷", "按钮_打印竖式", "按钮_打印答案",
                               "按钮_取消"};
    const QStringList texts = {"打印", "打印练习卷", "打印竖式", "打印答案", "退出"};
    QList<QPushButton*> buttons;
    for (int i = 0; i < names.size(); ++i) {
        auto* button = preview.findChild<QPushButton*>(names[i]);
        QVERIFY2(button, qPrintable(names[i]));
        QCOMPARE(button->text(), texts[i]);
        QCOMPARE(button->y(), 640);
        QCOMPARE(button->height(), 32);
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
        buttons << button;
    }
    // With the outer buttons fixed at x 49 and 453, both 56 wide, the middle three and their four
    // gaps share the pixels from 105 to 452.
    QCOMPARE(buttons.first()->geometry(), QRect(49, 640, 56, 32));
    QCOMPARE(buttons.last()->geometry(), QRect(453, 640, 56, 32));
    const auto gap = [&](int i) {
        // QRect::right() is x + width - 1, so this counts blank pixels: a right edge at 104 and a
        // next x of 110 give a gap of 5.
        return buttons[i + 1]->x() - buttons[i]->geometry().right() - 1;
    };
    QVERIFY(gap(0) > 0);
    for (int i = 1; i + 1 < buttons.size(); ++i) {
        // Each middle button matches the first middle one's width, and gaps 1 to 3 each match gap
        // 0, so all four gaps are equal.
        QCOMPARE(buttons[i]->width(), buttons[1]->width());
        QCOMPARE(gap(i), gap(0));
    }
}

// Six rows, one per mode 0 to 5: modes 0 to 2 take the range -50 to 999, modes 3 to 5 the range 12
// to 99; for example, row "mode 4" reads max 99 and min 12.
void TestAnswerKey::answerPage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    for (int mode = 0; mode < 6; ++mode)
        QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode)))
            << mode << (mode >= 3 ? QStringLiteral("99") : QStringLiteral("999"))
            << (mode >= 3 ? QStringLiteral("12") : QStringLiteral("-50"));
}

void TestAnswerKey::answerPage() {
    QFETCH(int, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    // Seeding with mode + 11 gives each row its own sheet, the same on every run.
    TestApp app(quint64(mode) + 11);
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    const GridControls& g = w.grid;
    c.modeTabs->setCurrentIndex(mode);
    c.rangeMax->setText(max);
    c.rangeMin->setText(min);
    GenerateWorksheet(w);
    // An empty list of information messages shows that generation accepted the range without
    // complaint.
    QVERIFY(app.messages->texts.isEmpty());

    PrintWindow preview(w, QByteArray());
    preview.answerButton->click();
    // The scripted dialog counts its openings and, accepting by default, points the printer at
    // out.pdf in the temporary folder.
    QCOMPARE(app.dialogs->opened, 1);

    const QString pdf = app.dialogs->pdfPath;
    const auto info = runPdfTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info);
    // The pattern needs a newline right after the 1, so a count such as 10 or 11 pages fails.
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(*info));
    QVERIFY2(info->contains(QStringLiteral("(A4)")), qPrintable(*info));

    // Every question with its answer, in the sheet's order, as text on the page.
    const auto onPage = pdfText(pdf, true);
    QVERIFY(onPage);
    const QString text = withoutBlanks(*onPage);
    // The page must begin with the tab's own title followed by 答案, both with blanks removed.
    QVERIFY(text.startsWith(withoutBlanks(c.modeTabs->tabText(mode) + QStringLiteral("答案"))));
    // The code line, so that the key and its sheet match at a glance.
    QVERIFY(app.state.sheet);
    QVERIFY(text.contains(QStringLiteral("卷号：") + sheetCode(*app.state.sheet)));
    // at moves past each match, so the fifty lines must appear in slot order, not merely somewhere
    // on the page.
    qsizetype at = 0;
    for (int q = 1; q <= 50; ++q) {
        const QString left = g.operandLabels[2 * q - 2]->text();
        const QString right = g.operandLabels[2 * q - 1]->text();
        const QString sign = g.operatorLabels[q - 1]->text();
        // Example: slot 3 labelled "12", "+" and "7" expects "3：12+7=19", with the answer taken
        // from the labels and the mode rather than from the program.
        const QString expected = QStringLiteral("%1：%2%3%4=%5")
                                     .arg(q)
                                     .arg(left, sign, right)
                                     .arg(referenceAnswer(OperationMode(mode), sign,
                                                          left.toLongLong(), right.toLongLong()))
                                     .replace(u'-', PaperMinus); // as paper prints it
        const qsizetype found = text.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected));
        at = found + expected.size();
    }
}

// A cancelled dialog prints nothing and says nothing; a job that cannot start prints nothing and
// says so once, over the print window.
void TestAnswerKey::answerPageThatDoesNotPrint_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("pdfName");
    QTest::newRow("cancelled") << false << "out.pdf";
    // The folder under the temporary directory does not exist, so the dialog is accepted but the
    // job cannot write its file.
    QTest::newRow("into a missing folder") << true << "no/such/dir/a.pdf";
}

void TestAnswerKey::answerPageThatDoesNotPrint() {
    QFETCH(bool, accept);
    QFETCH(QString, pdfName);
    TestApp app;
    app.dialogs->accept = accept;
    app.dialogs->pdfPath = app.programDir.filePath(pdfName);
    PrintWindow preview(*app.window, QByteArray());
    preview.show();
    preview.answerButton->click();
    QCOMPARE(app.dialogs->opened, 1);
    // In both rows nothing is written at the chosen path.
    QVERIFY(!QFile::exists(app.dialogs->pdfPath));
    QVERIFY(app.messages->texts.isEmpty());
    // Only the accepted row warns, and only once; neither row uses the information box.
    QCOMPARE(app.messages->warnings.size(), accept ? 1 : 0);
    if (accept) {
        // The warning is parented to the print window, which must still be visible afterwards.
        QCOMPARE(app.messages->warnings.first().parent, &preview);
        QCOMPARE(app.messages->warnings.first().title, QStringLiteral("温馨提示您："));
        QCOMPARE(app.messages->warnings.first().text,
                 QStringLiteral("打印失败：无法写入 ") + app.dialogs->pdfPath);
    }
    QVERIFY(preview.isVisible());
}

// An addition sheet whose reveal goes on after a switch to the subtraction tab: answered with
// its sums, it is marked right, and its key is titled and worked out as addition.
void TestAnswerKey::tabChangeDuringTheReveal() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    const GridControls& g = w.grid;
    c.rangeMax->setText(QStringLiteral("60"));
    c.rangeMin->setText(QStringLiteral("5"));
    // The default tab is addition, and the range is 5 to 60.
    c.generateButton->click();
    QCOMPARE(w.currentMode(), OperationMode::Addition);
    AdvanceCover(w);
    // The switch to tab 1 comes after one step of the cover, while the reveal timer is still
    // running.
    c.modeTabs->setCurrentIndex(1);
    QVERIFY(w.revealTimer.isActive());
    // Steps the cover until the print button appears, however many steps the reveal still needs.
    while (c.printButton->isHidden())
        AdvanceCover(w);

    QStringList lines;
    for (int q = 1; q <= SlotCount; ++q) {
        const QString left = g.operandLabels[2 * q - 2]->text();
        const QString right = g.operandLabels[2 * q - 1]->text();
        // Every sign is still "+" after the switch, so the labels keep the addition sheet.
        QCOMPARE(g.operatorLabels[q - 1]->text(), QStringLiteral("+"));
        // Each sum goes both into its box and into the key line expected for it, such as
        // "1：12+7=19".
        const qint64 sum = left.toLongLong() + right.toLongLong();
        g.answerBoxes[q - 1]->setText(QString::number(sum));
        lines << QStringLiteral("%1：%2+%3=%4").arg(q).arg(left, right).arg(sum);
    }
    // One slot answered with the difference, as the new tab would have it.
    const int slot = 7;
    // Slot 7 gets left minus right, which differs from the sum unless the right operand is 0.
    g.answerBoxes[slot - 1]->setText(
        QString::number(g.operandLabels[2 * slot - 2]->text().toLongLong() -
                        g.operandLabels[2 * slot - 1]->text().toLongLong()));
    c.checkButton->click();
    // Exactly one wrong answer is counted: slot 7 alone shows its frame, and the FewWrong clip is
    // played once.
    QCOMPARE(w.state.wrongCount, 1);
    for (int q = 1; q <= SlotCount; ++q)
        QCOMPARE(!g.wrongFrames[q - 1]->isHidden(), q == slot);
    QCOMPARE(app.clips->played, std::vector<Clip>{Clip::FewWrong});

    PrintWindow preview(w, QByteArray());
    preview.answerButton->click();
    const auto onPage = pdfText(app.dialogs->pdfPath, true);
    QVERIFY(onPage);
    const QString text = withoutBlanks(*onPage);
    // The key takes addition's title rather than the current tab's, and its lines are the sums
    // collected above.
    QVERIFY2(text.startsWith(QStringLiteral("加法运算答案")), qPrintable(text.left(40)));
    qsizetype at = 0;
    for (const QString& line : lines) {
        const qsizetype found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line));
        at = found + line.size();
    }
}

// A key of missing numbers frames the number each pupil wrote, and still reads as the
// equations, numbers in order.
void TestAnswerKey::keyFramesTheMissingNumber() {
    // The key is read from page 2, both as words with their boxes and as a rendered image.
    const auto sheet = makePresetSheet(*presetNamed(QStringLiteral("20以内求未知数")), 31).sheet;
    QVERIFY(sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("key.pdf"));
    QVERIFY(writeSetPdf(pdf, setPageLayout(), QList<Sheet>{*sheet}, true));
    const auto words = pdfWords(pdf, 2);
    QVERIFY(words);
    const QImage page = renderPage(pdf, 2);
    QVERIFY(!page.isNull());

    // A frame's side: a dark column, taller than a digit's middle, just left of the number.
    const double dots = 254.0 / 72; // pixels a point
    const auto framed = [&](const QRectF& box) {
        const int middle = int(box.center().y() * dots);
        const int left = int(box.left() * dots);
        // Scans the 12 pixel columns left of the word for one whose 21 pixels around the word's
        // middle are all darker than gray 128; a word whose left edge is at 100 points starts at
        // pixel 352, so columns 340 to 351 are checked.
        for (int x = left - 12; x < left; ++x) {
            bool dark = true;
            for (int y = middle - 10; dark && y <= middle + 10; ++y)
                dark = qGray(page.pixel(x, y)) < 128;
            if (dark) return true;
        }
        return false;
    };
    // Each question's words: on its number's line, up to the next question's number.
    const QRegularExpression numbered(QStringLiteral("^(\\d+)：$"));
    const QRegularExpression digits(QStringLiteral("^\\d+$"));
    int seen = 0;
    for (const PdfWord& label : *words) {
        const auto match = numbered.match(label.text);
        if (!match.hasMatch()) continue;
        const int index = match.captured(1).toInt() - 1;
        // A question with no later number on its line runs to the end of that line.
        double end = 1e9;
        for (const PdfWord& w : *words)
            if (numbered.match(w.text).hasMatch() && w.box.left() > label.box.left() &&
                std::abs(w.box.center().y() - label.box.center().y()) < 2)
                end = std::min(end, w.box.left());
        QList<PdfWord> line;
        for (const PdfWord& w : *words)
            // The question starts under its number's colon, whose right half is blank.
            if (!numbered.match(w.text).hasMatch() && w.box.left() > label.box.left() &&
                w.box.left() < end && std::abs(w.box.center().y() - label.box.center().y()) < 2)
                line << w;
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        const Question& question = sheet->questions[size_t(index)];
        QStringList texts;
        int number = 0;
        for (const PdfWord& w : line) {
            texts << w.text;
            // Only number words are checked for a frame, and number counts them, so the number at
            // position question.missing must be framed and every other must not be.
            if (!digits.match(w.text).hasMatch()) continue;
            QVERIFY2(framed(w.box) == (number == question.missing),
                     qPrintable(QStringLiteral("%1 %2").arg(index + 1).arg(keyText(question))));
            ++number;
        }
        // The words joined by single spaces must read exactly as keyText with each minus printed
        // as PaperMinus.
        QCOMPARE(texts.join(u' '), keyText(question).replace(u'-', PaperMinus));
        ++seen;
    }
    // Every question of the sheet must have been found through its numbered label.
    QCOMPARE(seen, SheetQuestionCount);
}

QTEST_MAIN(TestAnswerKey)
#include "tst_answer_key.moc"
