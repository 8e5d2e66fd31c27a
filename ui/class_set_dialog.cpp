/*
 * Builds and runs a modal dialog that collects how many sheets to make, whether answer keys
 * follow, the layout and the page options, and returns them, or nothing on cancel. PageControls
 * creates the per-page, title and header-field widgets from the given PageOptions, and chosen()
 * reads them back. askClassSet owns the layout combo and disables the per-page combo whenever a
 * layout other than AsPresented is selected. The picture button accepts the dialog just as OK
 * does, but sets a flag that is carried into the result. Every widget is parented to the
 * stack-local dialog, so all values are read before askClassSet returns.
 */
#include "ui/class_set_dialog.h"

#include "generate/core/sheet_code.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

// 每页题数, 标题 and the fields, set to the pages given.
struct PageControls {
    QComboBox* perPage = nullptr;
    QLineEdit* title = nullptr;
    QList<QCheckBox*> fields;

    PageControls(QDialog& dialog, const PageOptions& pages) {
        perPage = new QComboBox(&dialog);
        perPage->setObjectName(QStringLiteral("组合框_每页题数"));
        for (const int count : PerPageChoices)
            perPage->addItem(count == TwoSheetsPerPage ? QStringLiteral("100（两份合一页）")
                                                       : QString::number(count),
                             count);
        // The entry is selected by its stored count, not its label, so the two-sheets entry is
        // found by TwoSheetsPerPage's value.
        perPage->setCurrentIndex(perPage->findData(pages.perPage));
        title = new QLineEdit(pages.title, &dialog);
        title->setObjectName(QStringLiteral("编辑框_标题"));
        title->setMaxLength(LongestTitle);
        title->setPlaceholderText(QStringLiteral("单元或题型的名称"));
        for (int f = 0; f < HeaderFieldCount; ++f) {
            const QString name = headerFieldName(HeaderField(f));
            auto* box = new QCheckBox(name, &dialog);
            box->setObjectName(QStringLiteral("选择框_") + name);
            // Index f in fields always matches HeaderField(f); chosen() relies on this when it
            // reads fields[f].
            box->setChecked(pages.fields.contains(HeaderField(f)));
            fields << box;
        }
    }

    PageOptions chosen() const {
        PageOptions pages;
        pages.perPage = perPage->currentData().toInt();
        // simplified() trims both ends and collapses inner whitespace runs, e.g. "  第一  单元 "
        // becomes "第一 单元".
        pages.title = title->text().simplified();
        // Cleared first so that only the ticked boxes reach the result, whatever a default
        // PageOptions holds.
        pages.fields.clear();
        for (int f = 0; f < HeaderFieldCount; ++f)
            if (fields[f]->isChecked()) pages.fields << HeaderField(f);
        return pages;
    }
};

} // namespace

std::optional<ClassSetChoice> askClassSet(QWidget* parent, const QString& noVertical,
                                          SheetLayout preferred, const PageOptions& pages) {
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
        // Starts at 1 because the layouts table puts AsPresented first. Since preferred is not
        // applied in this branch, the combo stays on AsPresented.
        for (int i = 1; i < layout->count(); ++i) {
            items->item(i)->setEnabled(false);
            items->item(i)->setToolTip(noVertical);
        }
        layout->setToolTip(noVertical);
    } else {
        layout->setCurrentIndex(layout->findData(int(preferred)));
    }
    const PageControls page(dialog, pages);
    // 竖式 keep their own fit.
    const auto fitOwn = [&] {
        const bool vertical =
            SheetLayout(layout->currentData().toInt()) != SheetLayout::AsPresented;
        page.perPage->setEnabled(!vertical);
        page.perPage->setToolTip(vertical ? QStringLiteral("竖式按每页排得下的题数印") : QString());
    };
    // Run once by hand, because the starting index was set before the connection below existed.
    fitOwn();
    // The dialog is the context object, so the lambda, which captures locals by reference, stops
    // being called once the dialog is destroyed.
    QObject::connect(layout, &QComboBox::currentIndexChanged, &dialog, fitOwn);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* pictures =
        buttons->addButton(QStringLiteral("保存为图片…"), QDialogButtonBox::ActionRole);
    pictures->setObjectName(QStringLiteral("按钮_保存为图片"));
    bool asPictures = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Action-role buttons emit neither accepted nor rejected, so this handler sets the flag and
    // then accepts the dialog itself.
    QObject::connect(pictures, &QPushButton::clicked, &dialog, [&] {
        asPictures = true;
        dialog.accept();
    });

    auto* fieldRows = new QGridLayout;
    for (int f = 0; f < HeaderFieldCount; ++f)
        fieldRows->addWidget(page.fields[f], f / 4, f % 4);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("份数："), count);
    form->addRow(QStringLiteral("版式："), layout);
    form->addRow(keys);
    form->addRow(QStringLiteral("每页题数："), page.perPage);
    form->addRow(QStringLiteral("标题："), page.title);
    form->addRow(QStringLiteral("表头栏目："), fieldRows);
    form->addRow(buttons);

    // Closing the window or pressing Cancel gives Rejected, so nothing is returned.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ClassSetChoice{count->value(), keys->isChecked(),
                          SheetLayout(layout->currentData().toInt()), page.chosen(), asPictures};
}
