#pragma once

#include <QString>

class MainContext;
class QImage;
class QWidget;

// Click of the main window's 按钮_打印: snapshots the window into "1.jpg" and opens the print
// window modally; returns when it has closed.
void OpenPrintPreview(MainContext& window);

// The image of the window as it is on screen, rendered at three or more device pixels per
// pixel so that its text stays sharp on paper.
QImage snapshotOf(QWidget& window);

// The snapshot file's path in its directory; empty when there is no directory.
QString snapshotPath(const QString& directory);
