#pragma once

// The print window previews the snapshot of the main window and prints it. It is made anew on
// every opening and destroyed on closing, so nothing carries over from one opening to the next
// but the snapshot file. Its controls are named like the main window's (`图片框1`,
// `按钮_打印`, `按钮_取消`, `打印机1`), so tests find them with findChild inside this window.

#include <QByteArray>
#include <QDialog>
#include <QPrinter>

class MainWindow;
class QLabel;
class QPushButton;
struct Platform;

class PrintWindow final : public QDialog {
    Q_OBJECT

public:
    // snapshot: the encoded image just taken of the owner, empty when there is none.
    PrintWindow(MainWindow& owner, QByteArray snapshot);

    MainWindow& owner;
    Platform& platform;
    const QByteArray snapshot;
    QLabel* pictureBox = nullptr;        // 图片框1
    QPushButton* printButton = nullptr;  // 按钮_打印
    QPushButton* closeButton = nullptr;  // 按钮_取消
    QPushButton* setButton = nullptr;    // 按钮_打印练习卷
    QPushButton* answerButton = nullptr; // 按钮_打印答案
    QPrinter printer;                    // 打印机1; keeps the user's choices between two prints

    // The picture of 图片框1 as the bytes it was set from; what a print prints.
    const QByteArray& picture() const { return m_picture; }
    // Empty or unreadable bytes leave the box without a picture.
    void setPicture(const QByteArray& bytes);

private:
    QByteArray m_picture;
};
