#include "ui/print_window.h"

#include "app/main_context.h"
#include "print/page_choices.h"
#include "print/preview_picture.h"
#include "print/print_answer_key.h"
#include "print/print_class_set.h"
#include "print/print_image.h"
#include "ui/class_set_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* button(const char* name, const QRect& geometry, const char* text, QWidget* parent) {
    auto* widget = new QPushButton(QString::fromUtf8(text), parent);
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

PrintWindow::PrintWindow(MainContext& ownerWindow, QByteArray snapshotImage)
    : QDialog(ownerWindow.controls.window), PrintContext(ownerWindow, std::move(snapshotImage)) {
    printWindow = this;
    setWindowTitle(QStringLiteral("打印窗口"));
    // An empty icon of its own, or the window would show the main window's.
    setWindowIcon(QIcon());
    // A window does not take its owner's font by itself.
    setFont(ownerWindow.controls.window->font());
    move(50, 50);
    setFixedSize(572, 701);

    pictureBox = new QLabel(this);
    pictureBox->setObjectName(QStringLiteral("图片框1"));
    pictureBox->setGeometry(0, 0, 564, 638);
    pictureBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // A hidden stand-in for 打印机1, so that the window holds each of its named controls; the
    // printing itself goes through the context's printer.
    auto* printerSlot = new QWidget(this);
    printerSlot->setObjectName(QStringLiteral("打印机1"));
    printerSlot->setGeometry(248, 639, 40, 32);
    printerSlot->hide();

    printButton = button("按钮_打印", {49, 640, 56, 32}, "打印", this);
    closeButton = button("按钮_取消", {453, 640, 56, 32}, "退出", this);
    // Between "打印" and "退出", 24 pixels apart: a class set of different sheets, the sheet
    // on screen as 竖式 with its key, and the answers of the worksheet for marking on paper.
    setButton = button("按钮_打印练习卷", {129, 640, 84, 32}, "打印练习卷", this);
    verticalButton = button("按钮_打印竖式", {237, 640, 84, 32}, "打印竖式", this);
    answerButton = button("按钮_打印答案", {345, 640, 84, 32}, "打印答案", this);
    setButton->setEnabled(owner.state.sheet.has_value());
    const QString noVertical = verticalProblem(*this);
    verticalButton->setEnabled(noVertical.isEmpty());
    verticalButton->setToolTip(noVertical);
    // A 笔算 unit's sheet is printed as 竖式 at Enter.
    if (preferredLayout(*this) == SheetLayout::Vertical) verticalButton->setDefault(true);

    connect(printButton, &QPushButton::clicked, this, [this] { PrintWorksheetImage(*this); });
    connect(closeButton, &QPushButton::clicked, this, [this] { ClosePrintPreview(*this); });
    connect(answerButton, &QPushButton::clicked, this, [this] { PrintAnswerKey(*this); });
    connect(verticalButton, &QPushButton::clicked, this, [this] { PrintVerticalSheet(*this); });
    connect(setButton, &QPushButton::clicked, this, [this] {
        const auto choice = askClassSet(this, verticalProblem(*this), preferredLayout(*this),
                                        RememberedPages(*this));
        if (!choice) return;
        RememberPages(*this, choice->pages);
        if (choice->pictures)
            SaveClassSetPictures(*this, choice->count, choice->keys, choice->layout, choice->pages);
        else
            PrintClassSet(*this, choice->count, choice->keys, choice->layout, choice->pages);
    });
    LoadPreviewImage(*this);
}
