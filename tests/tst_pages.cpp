// The pages a teacher chooses: questions a page, the header's fields, an own title, pictures;
// on every page of every kind nothing overlaps and nothing comes near the paper's edge.

#include "cli/core/command_line.h"
#include "cli/core/command_sheets.h"
#include "generate/generate_worksheet.h"
#include "pdf_tools.h"
#include "print/core/sheet_page.h"
#include "print/page_painter.h"
#include "print/page_set.h"
#include "test_app.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The sheets a command line's recipe gives: count of them, from seeds 1, 2, …
QList<Sheet> sheetsOf(const QStringList& recipe, int count) {
    const CommandLine command = parseCommandLine(
        QStringList{QStringLiteral("vevuzov"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")} +
        recipe);
    QList<Sheet> sheets;
    for (int seed = 1; seed <= count; ++seed) {
        const FirstSheet made = firstSheetOf(command, quint64(seed));
        if (made.sheet) sheets << *made.sheet;
    }
    return sheets;
}

// Every paper of the set drawn on a small picture: what each put where.
QList<PagePlacement> placements(const QList<PaperPage>& papers) {
    QImage image(248, 351, QImage::Format_RGB32); // A4 at 30 dots per inch
    image.setDotsPerMeterX(qRound(30 / 0.0254));
    image.setDotsPerMeterY(qRound(30 / 0.0254));
    PagePainter painter(image, setPageLayout());
    QList<PagePlacement> placed;
    for (const PaperPage& paper : papers) {
        painter.draw(paper);
        placed << painter.placement();
    }
    return placed;
}

// A rule as a thin box, so that a text it runs through overlaps it.
QRectF ruleBox(const QLineF& rule) {
    return QRectF(rule.p1(), rule.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
}

// Two boxes sharing more than a hair's breadth.
bool overlap(const QRectF& a, const QRectF& b) {
    const QRectF shared = a.intersected(b);
    return shared.width() > 0.02 && shared.height() > 0.02;
}

QString describe(const QRectF& box) {
    return QStringLiteral("%1,%2 %3×%4")
        .arg(box.x(), 0, 'f', 1)
        .arg(box.y(), 0, 'f', 1)
        .arg(box.width(), 0, 'f', 1)
        .arg(box.height(), 0, 'f', 1);
}

// What is wrong with a paper: a text over another or over a box or rule, or anything within
// 6 mm of the paper's edge; empty when nothing is.
QString collision(const PagePlacement& page) {
    const QRectF inside = QRectF(QPointF(), page.paper).adjusted(6, 6, -6, -6);
    QList<QRectF> all = page.boxes + page.frames;
    for (const auto& text : page.texts)
        all << text.box;
    for (const QLineF& rule : page.rules)
        all << ruleBox(rule);
    for (const QRectF& box : all)
        if (!inside.contains(box)) return QStringLiteral("near the edge: ") + describe(box);
    QList<QRectF> marks = page.boxes;
    for (const QLineF& rule : page.rules)
        marks << ruleBox(rule);
    for (qsizetype i = 0; i < page.texts.size(); ++i) {
        const auto& text = page.texts[i];
        for (qsizetype j = i + 1; j < page.texts.size(); ++j)
            if (overlap(text.box, page.texts[j].box))
                return QStringLiteral("“%1” over “%2” at %3")
                    .arg(text.text, page.texts[j].text, describe(text.box));
        for (const QRectF& mark : marks)
            if (overlap(text.box, mark))
                return QStringLiteral("“%1” over a box or rule at %2")
                    .arg(text.text, describe(mark));
    }
    return {};
}

// The size most numbers of the questions stand at on the page: the commonest of texts of
// digits, signs and brackets alone (not the questions' numbers, the code or a heading).
double questionSize(const PagePlacement& page) {
    std::map<double, int> sizes;
    for (const auto& text : page.texts)
        if (std::all_of(text.text.begin(), text.text.end(), [](QChar c) {
                return c.isDigit() || QStringLiteral("+−×÷=()… ").contains(c);
            }))
            ++sizes[text.size];
    const auto commonest = std::max_element(sizes.begin(), sizes.end(),
                                            [](auto a, auto b) { return a.second < b.second; });
    return commonest == sizes.end() ? 0 : commonest->first;
}

bool isVertical(const QList<Sheet>& sheets) {
    const Presentation shown = pagePresentationOf(sheets.first());
    return shown == Presentation::Vertical || shown == Presentation::Written;
}

// Answers the modal windows that open while it lives: every few milliseconds it hands the active
// modal window to answer, which returns true once it has dealt with it.
class ModalAnswers {
public:
    explicit ModalAnswers(std::function<bool(QWidget*)> answer) : m_answer(std::move(answer)) {
        m_timer.callOnTimeout(&m_timer, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && m_answer(modal))
                ++answered;
        });
        m_timer.start(5);
    }
    int answered = 0;

private:
    std::function<bool(QWidget*)> m_answer;
    QTimer m_timer;
};

void newWorksheet(MainWindow& window, int mode, const QString& max, const QString& min) {
    const QSignalBlocker blockTabs(window.controls.modeTabs);
    window.controls.modeTabs->setCurrentIndex(mode);
    window.controls.rangeMax->setText(max);
    window.controls.rangeMin->setText(min);
    GenerateWorksheet(window);
}

} // namespace

class PagesTest final : public QObject {
    Q_OBJECT

private slots:
    void nothingCollides_data();
    void nothingCollides();
    void fewerAPageStandLarger_data();
    void fewerAPageStandLarger();
    void fractionsStandStacked_data();
    void fractionsStandStacked();
    void pagesOfASheetRunOn();
    void picturesAreThePdfsPages();
    void dialogRemembersThePages();
    void picturesFromTheDialog();
};

void PagesTest::nothingCollides_data() {
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<int>("perPage");
    const QList<std::pair<const char*, QStringList>> kinds = {
        {"grid, 一年级", {"--preset", "20以内的进位加法"}},
        {"grid, division", {"--mode", "5", "--max", "100", "--min", "9"}},
        {"grid, 32-bit numbers", {"--mode", "1", "--max", "2147483647", "--min", "-2147483648"}},
        {"remainders", {"--mode", "5", "--max", "50", "--min", "9", "--remainder"}},
        {"missing numbers", {"--max", "20", "--blank"}},
        {"three numbers, brackets", {"--mode", "7", "--max", "100", "--ops", "+-×", "--brackets"}},
        {"mix in sections", {"--mix", "20以内进位加法:20,20以内退位减法:20,表内乘法:10"}},
        {"竖式", {"--mode", "5", "--max", "999", "--min", "9", "--layout", "竖式"}},
        {"列竖式", {"--mode", "4", "--max", "99", "--min", "9", "--layout", "列竖式"}},
        {"fractions, same denominator", {"--preset", "同分母分数加、减"}},
        {"fractions, multiplication", {"--preset", "分数乘法"}},
        {"fractions, division, mixed numbers in the key", {"--preset", "分数除法"}},
        {"fractions, brackets",
         {"--mode", "7", "--max", "10", "--fractions", "any", "--denominator", "6", "--brackets"}},
    };
    for (const auto& [kind, recipe] : kinds)
        for (const int perPage : PerPageChoices)
            QTest::addRow("%s, %d a page", kind, perPage) << recipe << perPage;
}

// Every paper of a set of two sheets and their keys, with every field and a long title of one's
// own: no text over another, over a box or over a rule, and nothing within 6 mm of the edge.
void PagesTest::nothingCollides() {
    QFETCH(QStringList, recipe);
    QFETCH(int, perPage);
    const QList<Sheet> sheets = sheetsOf(recipe, 2);
    QCOMPARE(sheets.size(), 2);
    PageOptions options;
    options.perPage = perPage;
    options.title = QStringLiteral("三(2)班 口算天天练 第12天 一二三四五六七八九十一二三");
    options.fields.clear();
    for (int f = 0; f < HeaderFieldCount; ++f)
        options.fields << HeaderField(f);
    const QList<PaperPage> papers =
        setPapers(sheets, true, QStringLiteral("2024年5月1日星期三"), options);
    const int sheetsAPaper = perPage == TwoSheetsPerPage && !isVertical(sheets) ? 2 : 1;
    const int pagesASheet = isVertical(sheets) ? 1 : (DefaultPerPage + perPage - 1) / perPage;
    QCOMPARE(int(papers.size()), 4 * std::max(1, pagesASheet) / sheetsAPaper);
    const QList<PagePlacement> placed = placements(papers);
    for (int p = 0; p < placed.size(); ++p) {
        QVERIFY2(placed[p].texts.size() > 10, qPrintable(QString::number(p + 1)));
        const QString problem = collision(placed[p]);
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("paper %1: %2").arg(p + 1).arg(problem)));
    }
}

void PagesTest::fewerAPageStandLarger_data() {
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<double>("ratio"); // at least, to the same sheet at 50 a page
    const QList<std::pair<const char*, QStringList>> kinds = {
        {"grid, 一年级", {"--preset", "20以内的进位加法"}},
        {"grid, division", {"--mode", "5", "--max", "100", "--min", "9"}},
        {"missing numbers", {"--max", "20", "--blank"}},
        {"remainders", {"--mode", "5", "--max", "50", "--min", "9", "--remainder"}},
        {"three numbers, brackets", {"--mode", "7", "--max", "100", "--ops", "+-×", "--brackets"}},
        {"mix in sections", {"--mix", "20以内进位加法:20,20以内退位减法:20,表内乘法:10"}},
    };
    const std::pair<int, double> larger[] = {{25, 1.35}, {20, 1.5}, {10, 1.9}};
    for (const auto& [kind, recipe] : kinds)
        for (const auto& [perPage, ratio] : larger)
            QTest::addRow("%s, %d a page", kind, perPage) << recipe << perPage << ratio;
}

// Fewer questions a page stand larger: the numbers, as set on the page, at least 1.35 times as
// tall at 25, 1.5 at 20 and 1.9 at 10, on the sheet and on its key.
void PagesTest::fewerAPageStandLarger() {
    QFETCH(QStringList, recipe);
    QFETCH(int, perPage);
    QFETCH(double, ratio);
    const QList<Sheet> sheets = sheetsOf(recipe, 1);
    QCOMPARE(sheets.size(), 1);
    PageOptions larger;
    larger.perPage = perPage;
    const QList<PagePlacement> fifty = placements(setPapers(sheets, true, QString()));
    const QList<PagePlacement> placed = placements(setPapers(sheets, true, QString(), larger));
    QCOMPARE(int(placed.size()), 2 * ((DefaultPerPage + perPage - 1) / perPage));
    for (int p = 0; p < placed.size(); ++p) {
        const double reference = questionSize(p < placed.size() / 2 ? fifty[0] : fifty[1]);
        QVERIFY(reference > 0);
        QVERIFY2(questionSize(placed[p]) >= ratio * reference,
                 qPrintable(QStringLiteral("page %1: %2 mm to %3 mm")
                                .arg(p + 1)
                                .arg(questionSize(placed[p]))
                                .arg(reference)));
    }
}

void PagesTest::fractionsStandStacked_data() {
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<bool>("mixed"); // mixed numbers in the key
    for (const int perPage : {DefaultPerPage, 20}) {
        QTest::addRow("same denominator, %d a page", perPage)
            << QStringList{"--preset", "同分母分数加、减"} << perPage << false;
        QTest::addRow("division, %d a page", perPage)
            << QStringList{"--preset", "分数除法"} << perPage << true;
    }
}

// On a fraction sheet and its key every question has its fractions stacked, and no "/" (but the
// score's) or "又" is on paper: a numerator and a denominator smaller than the signs, centred above
// and below a bar that lies halfway up the font's "+" over the baseline of its row's "="; a mixed
// number's whole part at the signs' size, just before its bar.
void PagesTest::fractionsStandStacked() {
    QFETCH(QStringList, recipe);
    QFETCH(int, perPage);
    QFETCH(bool, mixed);
    const QList<Sheet> sheets = sheetsOf(recipe, 1);
    QCOMPARE(sheets.size(), 1);
    const std::optional<QRawFont> font = pageFont();
    QVERIFY(font);
    const QRectF plus = font->boundingRect(font->glyphIndexesForString(QStringLiteral("+"))[0]);
    const double axis = -plus.center().y() / font->pixelSize(); // ems above the baseline
    PageOptions options;
    options.perPage = perPage;
    int wholeParts = 0;
    for (const PagePlacement& page : placements(setPapers(sheets, true, QString(), options))) {
        using Text = PagePlacement::Text;
        const auto find = [&](const std::function<bool(const Text&)>& where) {
            const auto found = std::find_if(page.texts.begin(), page.texts.end(), where);
            return found == page.texts.end() ? nullptr : &*found;
        };
        int questions = 0;
        for (const Text& text : page.texts) {
            QVERIFY2(text.text == ScoreOutOf ||
                         (!text.text.contains(u'/') && !text.text.contains(u'又')),
                     qPrintable(text.text));
            questions += text.text.contains(u'=');
        }
        int bars = 0;
        for (const QLineF& bar : page.rules) {
            const double y = bar.y1();
            const auto centred = [&](const Text& t) {
                return qAbs(t.box.center().x() - bar.center().x()) < 0.01 &&
                       t.box.width() < bar.length();
            };
            const Text* numerator = find([&](const Text& t) {
                return centred(t) && t.box.bottom() < y && t.box.bottom() > y - 1.5;
            });
            if (!numerator) continue; // a rule of the header
            ++bars;
            const Text* denominator = find([&](const Text& t) {
                return centred(t) && t.box.top() > y && t.box.top() < y + 1.5;
            });
            const Text* equals = find([&](const Text& t) {
                return t.text.contains(u'=') && t.box.top() < y && t.box.bottom() > y;
            });
            QVERIFY2(denominator && equals, qPrintable(numerator->text));
            QCOMPARE(denominator->size, numerator->size);
            QVERIFY(numerator->size < equals->size);
            QVERIFY2(qAbs(y - (equals->box.bottom() - axis * equals->size)) < 0.01,
                     qPrintable(describe(equals->box)));
            const Text* whole = find([&](const Text& t) {
                return qAbs(t.box.right() - bar.x1()) < 0.01 && t.box.top() < y &&
                       t.box.bottom() > y && t.text.back().isDigit();
            });
            if (whole) QCOMPARE(whole->size, equals->size);
            wholeParts += whole != nullptr;
        }
        QVERIFY2(questions > 0 && bars >= questions,
                 qPrintable(QStringLiteral("%1 bars, %2 questions").arg(bars).arg(questions)));
    }
    QCOMPARE(wholeParts > 0, mixed);
}

// At 20 a page the 50 questions run on over three pages, numbered 1 to 50: the title, the
// fields and the score on the first, the code on each; the key likewise. At 100 two sheets share
// a paper, each with its header and its own code.
void PagesTest::pagesOfASheetRunOn() {
    const QList<Sheet> sheets = sheetsOf({"--preset", "20以内的进位加法"}, 2);
    PageOptions options;
    options.perPage = 20;
    options.title = QStringLiteral("口算天天练");
    options.fields = {HeaderField::Name, HeaderField::Time, HeaderField::Signature};
    const QList<PaperPage> papers = setPapers(sheets, true, QStringLiteral("今天"), options);
    QCOMPARE(papers.size(), 12);
    const QString code = QStringLiteral("卷号：") + sheetCode(sheets[0]);
    int number = 0;
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(papers[p].sheets.size(), 1);
        const SheetPage& page = papers[p].sheets[0];
        QCOMPARE(page.codeText, code);
        QCOMPARE(page.writingLine, p == 0);
        QCOMPARE(page.title, p == 0 ? QStringLiteral("口算天天练") : QString());
        if (p == 0) {
            QCOMPARE(page.subtitle, QStringLiteral("20以内的进位加法 练习"));
            QCOMPARE(page.fields, (QStringList{"姓名：", "用时：", "家长签字："}));
        } else {
            QCOMPARE(page.rangeText, QStringLiteral("口算天天练（第 %1 页，共 3 页）").arg(p + 1));
        }
        for (const PageQuestion& question : page.questions)
            QCOMPARE(question.number, questionNumber(number++));
    }
    QCOMPARE(number, 50);
    QCOMPARE(papers[6].sheets[0].codeText, QStringLiteral("第 1 份　") + code);
    QCOMPARE(papers[6].sheets[0].title, QStringLiteral("口算天天练"));
    QCOMPARE(papers[6].sheets[0].subtitle, QStringLiteral("20以内的进位加法 答案"));

    options.perPage = TwoSheetsPerPage;
    const QList<PaperPage> shared = setPapers(sheets, true, QStringLiteral("今天"), options);
    QCOMPARE(shared.size(), 2);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(shared[p].sheets.size(), 2);
        for (int s = 0; s < 2; ++s) {
            QVERIFY(shared[p].sheets[s].codeText.endsWith(sheetCode(sheets[s])));
            QCOMPARE(shared[p].sheets[s].questions.size(), 50);
            QCOMPARE(shared[p].sheets[s].writingLine, p == 0);
        }
    }
    // The codes are the sheets' own: the page options are not in them.
    QCOMPARE(sheetsOf({"--preset", "20以内的进位加法"}, 1).first(), sheets[0]);
}

// The pictures are the PDF's pages: as many, A4 at 150 dots per inch, and each the same as the
// PDF's page drawn at that density.
void PagesTest::picturesAreThePdfsPages() {
    const QList<Sheet> sheets = sheetsOf({"--preset", "20以内的退位减法"}, 1);
    PageOptions options;
    options.perPage = 25;
    options.title = QStringLiteral("三(2)班 口算天天练 第12天");
    options.fields = {HeaderField::Name, HeaderField::Time, HeaderField::Correct,
                      HeaderField::Signature};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    const QString prefix = dir.filePath(QStringLiteral("day"));
    QString error;
    QVERIFY2(writeSetPdf(pdf, setPageLayout(), sheets, true, &error, {}, options),
             qPrintable(error));
    QVERIFY2(writeSetPng(prefix, 150, sheets, true, options, &error), qPrintable(error));
    QCOMPARE(pdfPageCount(pdf), std::optional(4));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("day-*.png")}, QDir::Files, QDir::Name),
             (QStringList{"day-1.png", "day-2.png", "day-3.png", "day-4.png"}));
    const QString first = pdfPageText(pdf, 1).value_or(QString());
    QVERIFY2(first.contains(QStringLiteral("三(2)班 口算天天练 第12天")) &&
                 first.contains(QStringLiteral("20以内的退位减法 练习")) &&
                 first.contains(QStringLiteral("对题数：")) &&
                 first.contains(QStringLiteral("家长签字：")) &&
                 !first.contains(QStringLiteral("26：")),
             qPrintable(first));
    for (int page = 1; page <= 4; ++page) {
        const QImage picture(QStringLiteral("%1-%2.png").arg(prefix).arg(page));
        QCOMPARE(picture.size(), QSize(1240, 1754));
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 150);
        const QString rendered = dir.filePath(QStringLiteral("pdf"));
        QVERIFY(runPdfTool(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                            QStringLiteral("-singlefile"), QStringLiteral("-f"),
                            QString::number(page), QStringLiteral("-l"), QString::number(page),
                            QStringLiteral("-png"), pdf, rendered}));
        const QImage reference(rendered + QStringLiteral(".png"));
        // pdftoppm rounds the paper's height up by a pixel.
        QCOMPARE(reference.width(), picture.width());
        QVERIFY(qAbs(reference.height() - picture.height()) <= 1);
        // Ink where the PDF has ink, to a pixel, and as much of it: the same texts at the same
        // places in the same weight.
        const QImage png = picture.convertToFormat(QImage::Format_Grayscale8);
        const QImage drawn = reference.convertToFormat(QImage::Format_Grayscale8);
        const QSize both = png.size().boundedTo(drawn.size());
        const auto inkAt = [&](const QImage& image, int x, int y) {
            return x >= 0 && y >= 0 && x < both.width() && y < both.height() &&
                   image.constScanLine(y)[x] < 128;
        };
        const auto inkNear = [&](const QImage& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (inkAt(image, x + dx, y + dy)) return true;
            return false;
        };
        int inkPng = 0, inkPdf = 0, stray = 0;
        for (int y = 0; y < both.height(); ++y)
            for (int x = 0; x < both.width(); ++x) {
                inkPng += inkAt(png, x, y);
                inkPdf += inkAt(drawn, x, y);
                stray += (inkAt(png, x, y) && !inkNear(drawn, x, y)) ||
                         (inkAt(drawn, x, y) && !inkNear(png, x, y));
            }
        QVERIFY2(inkPdf > 10000 && stray < inkPdf / 100 && qAbs(inkPng - inkPdf) < inkPdf / 10,
                 qPrintable(QStringLiteral("page %1: %2 and %3 pixels of ink, %4 apart")
                                .arg(page)
                                .arg(inkPng)
                                .arg(inkPdf)
                                .arg(stray)));
    }
}

// The dialog's page choices print the set so, and open the dialog next time as they were left,
// in the settings file beside the record.
void PagesTest::dialogRemembersThePages() {
    TestApp app;
    newWorksheet(*app.window, 0, QStringLiteral("20"), QStringLiteral("0"));
    const auto choose = [](QWidget* modal) {
        auto* perPage = modal->findChild<QComboBox*>(QStringLiteral("组合框_每页题数"));
        auto* title = modal->findChild<QLineEdit*>(QStringLiteral("编辑框_标题"));
        auto* time = modal->findChild<QCheckBox*>(QStringLiteral("选择框_用时"));
        auto* date = modal->findChild<QCheckBox*>(QStringLiteral("选择框_日期"));
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        if (!perPage || !title || !time || !date || !buttons) return false;
        perPage->setCurrentIndex(perPage->findData(20));
        title->setText(QStringLiteral("口算天天练"));
        time->setChecked(true);
        date->setChecked(false);
        buttons->button(QDialogButtonBox::Ok)->click();
        return true;
    };
    {
        PrintWindow preview(*app.window, QByteArray());
        ModalAnswers answers(choose);
        preview.setButton->click();
        QCOMPARE(answers.answered, 1);
    }
    const QString pdf = app.dialogs->pdfPath;
    QCOMPARE(pdfPageCount(pdf), std::optional(6));
    const QString first = pdfPageText(pdf, 1).value_or(QString());
    QVERIFY2(first.startsWith(QStringLiteral("口算天天练")) &&
                 first.contains(QStringLiteral("用时：")) &&
                 !first.contains(QStringLiteral("日期：")),
             qPrintable(first));

    QSettings settings(QDir(app.platform.recordDir).filePath(QStringLiteral("settings.ini")),
                       QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("pages/perPage")).toString(), QStringLiteral("20"));
    bool shown = false;
    PrintWindow again(*app.window, QByteArray());
    ModalAnswers answers([&](QWidget* modal) {
        auto* perPage = modal->findChild<QComboBox*>(QStringLiteral("组合框_每页题数"));
        auto* title = modal->findChild<QLineEdit*>(QStringLiteral("编辑框_标题"));
        auto* time = modal->findChild<QCheckBox*>(QStringLiteral("选择框_用时"));
        auto* date = modal->findChild<QCheckBox*>(QStringLiteral("选择框_日期"));
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        if (!perPage || !title || !time || !date || !buttons) return false;
        shown = perPage->currentData().toInt() == 20 &&
                title->text() == QStringLiteral("口算天天练") && time->isChecked() &&
                !date->isChecked();
        buttons->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    again.setButton->click();
    QVERIFY(shown);
}

// 保存为图片 saves the set as pictures where the user says, a page each; never over the
// program's own files.
void PagesTest::picturesFromTheDialog() {
    TestApp app;
    newWorksheet(*app.window, 4, QStringLiteral("100"), QStringLiteral("9"));
    const auto pictures = [](QWidget* modal) {
        auto* spin = modal->findChild<QSpinBox*>(QStringLiteral("数值框_份数"));
        auto* save = modal->findChild<QPushButton*>(QStringLiteral("按钮_保存为图片"));
        if (!spin || !save) return false;
        spin->setValue(2);
        save->click();
        return true;
    };
    const QString chosen = app.programDir.filePath(QStringLiteral("chat.png"));
    app.asking->files << chosen;
    {
        PrintWindow preview(*app.window, QByteArray());
        ModalAnswers answers(pictures);
        preview.setButton->click();
        QCOMPARE(answers.answered, 1);
    }
    QVERIFY(app.messages->warnings.isEmpty());
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(QImage(app.programDir.filePath(QStringLiteral("chat-%1.png").arg(page))).size(),
                 QSize(1240, 1754));
    QVERIFY(!QFile::exists(app.programDir.filePath(QStringLiteral("chat-5.png"))));

    // Into the data folder, over a name the record keeps: refused, nothing written.
    QVERIFY(QDir().mkpath(app.platform.recordDir));
    app.asking->files << QDir(app.platform.recordDir).filePath(QStringLiteral("record.sqlite"));
    {
        PrintWindow preview(*app.window, QByteArray());
        ModalAnswers answers(pictures);
        preview.setButton->click();
    }
    QCOMPARE(app.messages->warnings.size(), 1);
    QVERIFY(QDir(app.platform.recordDir).entryList({QStringLiteral("*.png")}).isEmpty());
}

QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
