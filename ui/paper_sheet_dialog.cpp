/*
 * Turns a typed sheet code into a list of its questions to tick, then writes the ticked ones into
 * the record. Every change to the code field runs readCode, which drops the list and the held
 * sheet and reads the code again. When the code names a sheet, readCode keeps it in m_sheet, shows
 * its recipe and lists one unticked row per question. record reads the ticks and minutes from
 * those rows and hands them to RecordPaperSheet.
 */
#include "ui/paper_sheet_dialog.h"

#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "record/core/check_record.h"
#include "record/record_handlers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PaperSheetDialog::PaperSheetDialog(MainContext& window, QWidget* parent)
    : QDialog(parent), m_window(window) {
    setObjectName(QStringLiteral("录入纸质卷窗口"));
    setWindowTitle(QStringLiteral("录入纸质卷"));
    resize(420, 560);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("编辑框_卷号"));
    code->setMaxLength(LongestMixedCode);
    code->setPlaceholderText(QStringLiteral("卷子上印的卷号，例如 5.100.9.0K3F9QZ-4"));
    minutes = new QSpinBox(this);
    minutes->setObjectName(QStringLiteral("数值框_用时"));
    minutes->setRange(0, 600);
    minutes->setSuffix(QStringLiteral(" 分钟"));
    minutes->setSpecialValueText(QStringLiteral("没有计时"));
    form->addRow(QStringLiteral("卷号："), code);
    form->addRow(QStringLiteral("用时："), minutes);
    reading = new QLabel(this);
    reading->setObjectName(QStringLiteral("标签_卷号说明"));
    reading->setTextFormat(Qt::PlainText);
    reading->setWordWrap(true);
    auto* hint = new QLabel(QStringLiteral("勾出做错的题："), this);
    questions = new QListWidget(this);
    questions->setObjectName(QStringLiteral("列表_纸质卷题目"));
    questions->setUniformItemSizes(true);
    enter = new QPushButton(QStringLiteral("记入"), this);
    enter->setObjectName(QStringLiteral("按钮_记入"));
    enter->setEnabled(false);
    layout->addLayout(form);
    layout->addWidget(reading);
    layout->addWidget(hint);
    layout->addWidget(questions);
    layout->addWidget(enter, 0, Qt::AlignRight);

    connect(code, &QLineEdit::textChanged, this, [this] { readCode(); });
    connect(enter, &QPushButton::clicked, this, [this] { record(); });
}

// Read at every keystroke: the list shows the sheet as soon as its code is whole.
void PaperSheetDialog::readCode() {
    questions->clear();
    m_sheet.reset();
    const QString typed = code->text().trimmed();
    // An empty field is not passed to the reader at all.
    CodeReading read = typed.isEmpty() ? CodeReading{} : readSheetCode(typed);
    // A practice sheet's questions are in the record it was made from, this one or none.
    if (const std::optional<PracticeCode> practice = readPracticeCode(typed))
        read.sheet = FindPracticeSheet(m_window, *practice);
    enter->setEnabled(read.sheet.has_value());
    if (!read.sheet) {
        reading->setText(read.error);
        return;
    }
    m_sheet = read.sheet;
    reading->setText(recipeWords(*m_sheet));
    // Row q-1 holds question q, so record() turns a ticked row r back into question r+1.
    for (int q = 1; q <= SheetQuestionCount; ++q) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1.  %2").arg(q).arg(keyText(m_sheet->questions[size_t(q - 1)])),
            questions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void PaperSheetDialog::record() {
    if (!m_sheet) return;
    QList<int> wrong;
    for (int row = 0; row < questions->count(); ++row)
        if (questions->item(row)->checkState() == Qt::Checked) wrong << row + 1;
    // Zero minutes means no time is recorded; 12 minutes gives 720000 ms.
    const std::optional<qint64> ms = minutes->value() > 0
                                         ? std::optional<qint64>(minutes->value() * qint64(60000))
                                         : std::nullopt;
    // With three rows ticked, right is SheetQuestionCount minus 3.
    const int right = SheetQuestionCount - int(wrong.size());
    // Read before the field is cleared below, since clearing empties the text.
    const QString entered = code->text().trimmed().toUpper();
    RecordPaperSheet(m_window, *m_sheet, wrong, ms);
    // Clearing the field runs readCode again, which empties the list for the next sheet. The
    // message below is set after that, so readCode's text does not replace it.
    code->clear();
    minutes->setValue(0);
    reading->setText(
        QStringLiteral("已记入 %1：对 %2 题。可以接着录入下一张。").arg(entered).arg(right));
}
