#pragma once

// The print window previews the snapshot of the main window and prints it. It is made anew on
// every opening and destroyed on closing, so nothing carries over from one opening to the next
// but the snapshot file. Its controls are named like the main window's (`图片框1`,
// `按钮_打印`, `按钮_取消`, `打印机1`), so tests find them with findChild inside this window.
// The window is the context its handlers (print/) work on.

#include "app/print_context.h"

#include <QDialog>

class PrintWindow final : public QDialog, public PrintContext {
    Q_OBJECT

public:
    // snapshot: the encoded image just taken of the owner, empty when there is none.
    PrintWindow(MainContext& owner, QByteArray snapshot);
};
