#include "ui/class_set_dialog.h"

#include "generate/core/sheet_code.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

std::optional<ClassSetChoice> askClassSet(QWidget* parent, const QString& noVertical,
                                          SheetLayout preferred) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("打印练习卷"));

    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("数值框_份数"));
    count->setRange(1, MostSheetsFromWindow);
    count->setValue(1);
    auto* keys = new QCheckBox(QStringLiteral("附答案页"), &dialog);
    keys->setObjectName(QStringLiteral("选择框_附答案"));
    keys->setChecked(true);
    auto* layout = new QComboBox(&dialog);
    layout->setObjectName(QStringLiteral("组合框_版式"));
    const struct {
        const char* text;
        SheetLayout layout;
    } layouts[] = {{"横式（同屏幕）", SheetLayout::AsPresented},
                   {"竖式", SheetLayout::Vertical},
                   {"列竖式", SheetLayout::Written}};
    for (const auto& choice : layouts)
        layout->addItem(QString::fromUtf8(choice.text), int(choice.layout));
    if (!noVertical.isEmpty()) {
        auto* items = qobject_cast<QStandardItemModel*>(layout->model());
        for (int i = 1; i < layout->count(); ++i) {
            items->item(i)->setEnabled(false);
            items->item(i)->setToolTip(noVertical);
        }
        layout->setToolTip(noVertical);
    } else {
        layout->setCurrentIndex(layout->findData(int(preferred)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("份数："), count);
    form->addRow(QStringLiteral("版式："), layout);
    form->addRow(keys);
    form->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ClassSetChoice{count->value(), keys->isChecked(),
                          SheetLayout(layout->currentData().toInt())};
}
