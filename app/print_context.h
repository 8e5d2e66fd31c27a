#pragma once

// What a handler of the print window works on: the window's controls, its printer, the snapshot
// it was opened with and the picture it shows, and through its owner the main window's context.
// The print window builds the controls and fills this in.

#include "app/main_context.h"

#include <QByteArray>
#include <QPrinter>

#include <memory>

class QLabel;
class QPushButton;
class QWidget;

class PrintContext {
public:
    // snapshotImage: the encoded image just taken of the owner, empty when there is none.
    PrintContext(MainContext& ownerWindow, QByteArray snapshotImage)
        : owner(ownerWindow), platform(ownerWindow.platform), snapshot(std::move(snapshotImage)) {}
    PrintContext(const PrintContext&) = delete;
    PrintContext& operator=(const PrintContext&) = delete;

    MainContext& owner;
    Platform& platform;
    const QByteArray snapshot;
    QWidget* printWindow = nullptr;        // the window itself: owner of the print dialog
    QLabel* pictureBox = nullptr;          // 图片框1
    QPushButton* printButton = nullptr;    // 按钮_打印
    QPushButton* closeButton = nullptr;    // 按钮_取消
    QPushButton* setButton = nullptr;      // 按钮_打印练习卷
    QPushButton* answerButton = nullptr;   // 按钮_打印答案
    QPushButton* verticalButton = nullptr; // 按钮_打印竖式
    QByteArray picture;                    // the bytes 图片框1 was set from; what a print prints

    // 打印机1, made on the first print: making a printer loads the printer system (its plugin,
    // the print service's libraries), which a preview that prints nothing never needs. Kept for
    // the window's life, so it keeps the user's choices between two prints.
    QPrinter& printer() {
        if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};
