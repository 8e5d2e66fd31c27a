/*
 * Builds mixed sheets and manages own presets. MixDialog keeps the parts a row may take in
 * m_choices, with their names at the same index in m_choiceNames; each table row holds a combo
 * over those names and a spin box of question counts. recipe() reads the rows back into a
 * SheetRecipe. showSum runs after each change of a count or of the rows, and enables 出题 and saving
 * only when the counts add up to SheetQuestionCount with at least MinParts parts. OwnPresetsDialog
 * lists the own presets by name and rebuilds the list after renames, deletes and imports.
 */
#include "ui/preset_dialogs.h"

#include "app/main_context.h"
#include "app/worksheet_routines.h"
#include "base/core/mode_captions.h"
#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/generate_worksheet.h"
#include "settings/form_options.h"
#include "settings/own_preset_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Not auto-default, so Enter does not press whichever button has focus; in MixDialog only 出题 is
// made the default.
QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MixDialog::MixDialog(MainContext& window, QWidget* parent) : QDialog(parent), m_window(window) {
    setObjectName(QStringLiteral("组卷窗口"));
    setWindowTitle(QStringLiteral("组卷"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The tab's recipe as it stands, then the presets by term, then the own presets of one part.
    if (const std::optional<Recipe> tab = currentRecipe(window)) {
        // The count stored with a choice is never used: recipe() copies the choice and takes its
        // count from the row's spin box.
        m_choices << SheetPart{*tab, -1, 0};
        m_choiceNames << QStringLiteral("本选项卡：") + partInWords(m_choices.last());
    }
    for (const Term& term : presetsByTerm(ChosenEdition(window)))
        for (const int p : term.presets) {
            m_choices << SheetPart{presets()[p].recipe, p, 0};
            m_choiceNames << term.name + QStringLiteral(" · ") + presets()[p].name;
        }
    for (const OwnPreset& own : OwnPresets(window))
        if (own.recipe.parts.size() == 1) {
            m_choices << own.recipe.parts.first();
            m_choiceNames << QStringLiteral("我的题型 · ") + own.name;
        }

    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("表格_组卷"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("题型"), QStringLiteral("题数")});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_add = button(QStringLiteral("按钮_添加部分"), QStringLiteral("添加一部分"), this);
    auto* remove = button(QStringLiteral("按钮_删除部分"), QStringLiteral("删除所选部分"), this);
    m_sum = new QLabel(this);
    m_sum->setObjectName(QStringLiteral("标签_合计"));
    m_shuffle = new QCheckBox(QStringLiteral("打乱顺序"), this);
    m_shuffle->setObjectName(QStringLiteral("选择框_打乱顺序"));
    m_generate = button(QStringLiteral("按钮_组卷出题"), QStringLiteral("出题"), this);
    m_generate->setDefault(true);
    m_save = button(QStringLiteral("按钮_保存组卷"), QStringLiteral("保存为我的题型…"), this);
    auto* cancel = button(QStringLiteral("按钮_取消组卷"), QStringLiteral("取消"), this);

    auto* rows = new QHBoxLayout;
    rows->addWidget(m_add);
    rows->addWidget(remove);
    rows->addStretch();
    rows->addWidget(m_sum);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_shuffle);
    actions->addStretch();
    actions->addWidget(m_save);
    actions->addWidget(m_generate);
    actions->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(rows);
    layout->addLayout(actions);
    resize(620, 320);

    connect(m_add, &QPushButton::clicked, this, [this] { addPart(0, 0); });
    // currentRow is -1 with nothing selected, and then nothing is removed; the sum is shown again
    // either way.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_table->currentRow() >= 0) m_table->removeRow(m_table->currentRow());
        showSum();
    });
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    connect(m_save, &QPushButton::clicked, this,
            [this] { SaveOwnPreset(m_window, recipe(), this); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A week's review to start from: the tab's recipe and a preset, half each.
    addPart(0, SheetQuestionCount / 2);
    // The second row takes the second choice, or the first when there is only one; for a
    // 50-question sheet both rows start at 25. With no choices at all, the combos have no current
    // item and recipe() skips those rows.
    addPart(std::min<int>(1, int(m_choices.size()) - 1), SheetQuestionCount / 2);
}

// At MaxParts rows the call adds nothing.
void MixDialog::addPart(int choice, int count) {
    if (m_table->rowCount() >= MaxParts) return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* form = new QComboBox(m_table);
    form->setObjectName(QStringLiteral("组合框_部分%1").arg(row + 1));
    form->addItems(m_choiceNames);
    form->setCurrentIndex(choice);
    auto* questions = new QSpinBox(m_table);
    questions->setObjectName(QStringLiteral("数值框_部分%1").arg(row + 1));
    questions->setRange(1, SheetQuestionCount);
    // A new part takes what the others leave, one question at least.
    int rest = SheetQuestionCount;
    for (const SheetPart& part : recipe().parts)
        rest -= part.count;
    questions->setValue(count > 0 ? count : std::max(1, rest));
    m_table->setCellWidget(row, 0, form);
    m_table->setCellWidget(row, 1, questions);
    // Each count change reruns showSum. A change of form leaves the sum as it is and is not
    // connected.
    connect(questions, &QSpinBox::valueChanged, this, [this] { showSum(); });
    showSum();
}

// Rows keep their table order; a row without both widgets or with no form chosen is left out.
SheetRecipe MixDialog::recipe() const {
    SheetRecipe mixed;
    mixed.shuffled = m_shuffle->isChecked();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto* form = qobject_cast<QComboBox*>(m_table->cellWidget(row, 0));
        const auto* questions = qobject_cast<QSpinBox*>(m_table->cellWidget(row, 1));
        if (!form || !questions || form->currentIndex() < 0) continue;
        SheetPart part = m_choices[form->currentIndex()];
        part.count = questions->value();
        mixed.parts << part;
    }
    return mixed;
}

void MixDialog::showSum() {
    const SheetRecipe mixed = recipe();
    int sum = 0;
    for (const SheetPart& part : mixed.parts)
        sum += part.count;
    // With a sum of 48 out of 50, the label reads 合计：48 / 50 题 in red, and 出题 and saving are off.
    const bool ready = sum == SheetQuestionCount && mixed.parts.size() >= MinParts;
    m_sum->setText(QStringLiteral("合计：%1 / %2 题").arg(sum).arg(SheetQuestionCount));
    m_sum->setStyleSheet(sum == SheetQuestionCount ? QString() : QStringLiteral("color: #c00000;"));
    m_generate->setEnabled(ready);
    m_save->setEnabled(ready);
    m_add->setEnabled(mixed.parts.size() < MaxParts);
    // When both rules fail, the tooltip names the missing parts first.
    const QString why = mixed.parts.size() < MinParts
                            ? QStringLiteral("组卷至少要有 %1 个部分").arg(MinParts)
                            : QStringLiteral("各部分的题数加起来须是 %1").arg(SheetQuestionCount);
    m_generate->setToolTip(ready ? QString() : why);
}

void MixDialog::generate() {
    // The dialog closes only when GenerateSheetOf reports success; otherwise it stays open with
    // its rows.
    if (GenerateSheetOf(m_window, recipe())) accept();
}

OwnPresetsDialog::OwnPresetsDialog(MainContext& window, QWidget* parent)
    : QDialog(parent), m_window(window) {
    setObjectName(QStringLiteral("管理我的题型窗口"));
    setWindowTitle(QStringLiteral("管理我的题型"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("列表_我的题型"));
    auto* rename = button(QStringLiteral("按钮_重命名题型"), QStringLiteral("重命名…"), this);
    auto* remove = button(QStringLiteral("按钮_删除题型"), QStringLiteral("删除"), this);
    auto* exportAll = button(QStringLiteral("按钮_导出题型"), QStringLiteral("导出…"), this);
    auto* import = button(QStringLiteral("按钮_导入题型"), QStringLiteral("导入…"), this);
    auto* close = button(QStringLiteral("按钮_关闭"), QStringLiteral("关闭"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {rename, remove, exportAll, import})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    // Gives the preset's name kept in UserRole, not the row's text, which also holds the recipe.
    // The result is empty with nothing selected, and rename and delete then do nothing.
    const auto selected = [this] {
        const QListWidgetItem* item = m_list->currentItem();
        return item ? item->data(Qt::UserRole).toString() : QString();
    };
    connect(rename, &QPushButton::clicked, this, [this, selected] {
        // The list is rebuilt only when the handler returns true.
        if (!selected().isEmpty() && RenameOwnPreset(m_window, selected(), this)) refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this, selected] {
        if (!selected().isEmpty() && DeleteOwnPreset(m_window, selected(), this)) refresh();
    });
    connect(exportAll, &QPushButton::clicked, this, [this] { ExportOwnPresets(m_window, this); });
    connect(import, &QPushButton::clicked, this, [this] {
        ImportOwnPresets(m_window, this);
        // The list is rebuilt after every import, whatever its outcome.
        refresh();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void OwnPresetsDialog::refresh() {
    m_list->clear();
    for (const OwnPreset& preset : OwnPresets(m_window)) {
        auto* item = new QListWidgetItem(
            preset.name + QStringLiteral("　—　") + sheetRecipeInWords(preset.recipe), m_list);
        item->setData(Qt::UserRole, preset.name);
        item->setToolTip(sheetRecipeInWords(preset.recipe));
    }
    // The earlier selection is not kept: after each rebuild the first row is current, so rename
    // and delete have a target whenever any preset exists.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
}
