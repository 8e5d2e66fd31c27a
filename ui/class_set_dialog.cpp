#include "ui/class_set_dialog.h"

#include "generate/core/sheet_code.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

std::optional<ClassSetChoice> askClassSet(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("打印练习卷"));

    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("数值框_份数"));
    count->setRange(1, MostSheetsFromWindow);
    count->setValue(1);
    auto* keys = new QCheckBox(QStringLiteral("附答案页"), &dialog);
    keys->setObjectName(QStringLiteral("选择框_附答案"));
    keys->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("份数："), count);
    form->addRow(keys);
    form->addRow(buttons);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ClassSetChoice{count->value(), keys->isChecked()};
}
