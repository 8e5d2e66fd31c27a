#include "ui/print_window.h"

#include "app/platform.h"
#include "print/answer_page.h"
#include "print/print_preview.h"
#include "ui/main_window.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <limits>

namespace {

QPushButton* button(const char* name, const QRect& geometry, const char* text, QWidget* parent) {
    auto* widget = new QPushButton(QString::fromUtf8(text), parent);
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

PrintWindow::PrintWindow(MainWindow& owner, QByteArray snapshot)
    : QDialog(&owner), owner(owner), platform(owner.platform), snapshot(std::move(snapshot)),
      printer(QPrinter::HighResolution) {
    setWindowTitle(QStringLiteral("打印窗口"));
    // An empty icon of its own, or the window would show the main window's.
    setWindowIcon(QIcon());
    // A window does not take its owner's font by itself.
    setFont(owner.font());
    move(50, 50);
    setFixedSize(572, 701);

    pictureBox = new QLabel(this);
    pictureBox->setObjectName(QStringLiteral("图片框1"));
    pictureBox->setGeometry(0, 0, 564, 638);
    pictureBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The printer is a control that is never drawn; it keeps its place in the window.
    auto* printerSlot = new QWidget(this);
    printerSlot->setObjectName(QStringLiteral("打印机1"));
    printerSlot->setGeometry(248, 639, 40, 32);
    printerSlot->hide();

    printButton = button("按钮_打印", {49, 640, 56, 32}, "打印", this);
    closeButton = button("按钮_取消", {453, 640, 56, 32}, "退出", this);
    // Between "打印" and "退出": prints the answers of the worksheet for marking on paper.
    answerButton = button("按钮_打印答案", {241, 640, 76, 32}, "打印答案", this);

    connect(printButton, &QPushButton::clicked, this, [this] { PrintWorksheetImage(*this); });
    connect(closeButton, &QPushButton::clicked, this, [this] { ClosePrintPreview(*this); });
    connect(answerButton, &QPushButton::clicked, this, [this] { PrintAnswerKey(*this); });
    LoadPreviewImage(*this);
}

void PrintWindow::setPicture(const QByteArray& bytes) {
    m_picture = bytes;
    // The snapshot is denser than the screen; shown across the box at the screen's own density,
    // smoothly reduced, so that it is neither cut off nor jagged. The decoder reduces it as it
    // reads, without the full-size image and a scaled copy of it.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const qreal screenScale = pictureBox->devicePixelRatioF();
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(qRound(pictureBox->width() * screenScale),
                                         std::numeric_limits<int>::max(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        pictureBox->clear();
        return;
    }
    QPixmap shown = QPixmap::fromImage(image);
    shown.setDevicePixelRatio(screenScale);
    pictureBox->setPixmap(shown);
}
