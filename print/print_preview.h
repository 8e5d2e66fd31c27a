#pragma once

class MainWindow;

// Click of the main window's 按钮_打印: snapshots the window into "1.jpg" and opens the print
// window modally; returns when it has closed.
void OpenPrintPreview(MainWindow& window);
