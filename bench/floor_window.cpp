// The floor that the program's start-up and memory are held against: a bare window of the main
// window's size holding as many plain labels, line edits and push buttons as the main window
// does, with no logic, no styling and no resources.
// usage: floor_window LABELS EDITS BUTTONS

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

const QSize WindowSize(564, 638);
const QSize CellSize(31, 20);

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor_window LABELS EDITS BUTTONS\n");
        return 2;
    }
    const int labels = std::atoi(argv[1]);
    const int edits = std::atoi(argv[2]);
    const int buttons = std::atoi(argv[3]);

    QWidget window;
    window.setFixedSize(WindowSize);
    // Row by row across the window, every widget shown and holding a short text as the real
    // ones do.
    const int perRow = WindowSize.width() / CellSize.width();
    int placed = 0;
    auto place = [&](QWidget* widget) {
        widget->setGeometry(
            QRect(QPoint(placed % perRow * CellSize.width(), placed / perRow * CellSize.height()),
                  CellSize));
        ++placed;
    };
    for (int i = 0; i < labels; ++i)
        place(new QLabel(QString::number(i % 100), &window));
    for (int i = 0; i < edits; ++i)
        place(new QLineEdit(&window));
    for (int i = 0; i < buttons; ++i)
        place(new QPushButton(QString::number(i), &window));
    window.show();
    return QApplication::exec();
}
