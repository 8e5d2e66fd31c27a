// The floor that the program's start-up and memory are held against: a plain window of the main
// window's size and shape with no logic, no styling beyond the font, and no resources. Like the
// main window it holds a tab widget with the six mode captions, a group box over its page (and a
// second, hidden one), a hidden check box, and as many labels, line edits and push buttons as
// the main window has, as many of each shown, carrying the main window's texts in the same CJK
// face; an opaque label covers the question area, as the main window's cover does at start.
// usage: floor_window LABELS SHOWN_LABELS EDITS BUTTONS SHOWN_BUTTONS

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

const QSize WindowSize(564, 638);
const QRect TabsGeometry(0, 30, 558, 558);
const QRect GroupGeometry(1, 51, 558, 558);
const QSize CellSize(27, 20);
constexpr int Slots = 50;

// The main window's label texts in the order it makes them: the two range captions, then each
// slot's number, operands and signs, then the notice. Its other labels (frames, the cover) are
// empty.
QStringList labelTexts() {
    QStringList texts = {QStringLiteral("最大数值："), QStringLiteral("最小数值：")};
    for (int q = 1; q <= Slots; ++q)
        texts << QString::number(q) + QStringLiteral("：") << QStringLiteral("110")
              << QStringLiteral("-") << QStringLiteral("110") << QStringLiteral("=");
    texts << QStringLiteral("做完最后一题就会出现“检查”按钮，红框圈出的题目请再算一遍。本程序首发于"
                            " Vevuzov 项目主页。");
    return texts;
}

const char* const ButtonTexts[] = {"打印", "出题", "检查"};
const char* const Tabs[] = {"加法运算", "减法运算", "加减运算", "乘法运算", "除法运算", "乘除运算"};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: floor_window LABELS SHOWN_LABELS EDITS BUTTONS SHOWN_BUTTONS\n");
        return 2;
    }
    const int labels = std::atoi(argv[1]);
    const int shownLabels = std::atoi(argv[2]);
    const int edits = std::atoi(argv[3]);
    const int buttons = std::atoi(argv[4]);
    const int shownButtons = std::atoi(argv[5]);

    QWidget window;
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(11);
    window.setFont(font);
    window.setFixedSize(WindowSize);

    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(TabsGeometry);
    for (const char* caption : Tabs)
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    (new QGroupBox(&window))->hide();
    auto* group = new QGroupBox(&window);
    group->setGeometry(GroupGeometry);
    (new QCheckBox(QStringLiteral("带括号"), &window))->hide();

    // Row by row across the group box; the top bar's line is the window's own first row.
    const int perRow = GroupGeometry.width() / CellSize.width();
    int placed = 0;
    auto place = [&](QWidget* widget, bool shown) {
        widget->setGeometry(
            QRect(QPoint(placed % perRow * CellSize.width(), placed / perRow * CellSize.height()),
                  CellSize));
        widget->setVisible(shown);
        ++placed;
    };
    const QStringList texts = labelTexts();
    // The cover is one of the shown labels.
    for (int i = 0; i < labels - 1; ++i)
        place(new QLabel(i < texts.size() ? texts[i] : QString(), group), i < shownLabels - 1);
    for (int i = 0; i < edits; ++i)
        place(new QLineEdit(i < 2 ? QStringLiteral("0") : QString(), group), true);
    for (int i = 0; i < buttons; ++i)
        place(new QPushButton(QString::fromUtf8(ButtonTexts[i % 3]), group), i < shownButtons);

    auto* cover = new QLabel(&window);
    cover->setGeometry(0, 52, 560, 600);
    cover->setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
