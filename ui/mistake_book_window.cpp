/*
 * Fills the 错题本 window for one pupil in two steps. showLoading empties the list, shows the moving
 * bar and holds both buttons. showBook then hides the bar, enables the buttons, hands the day
 * scores and form shares to the plots, and rebuilds the tree. The tree gets one expanded top-level
 * row per open group, followed by one collapsed 已掌握 row when any mistake is mastered; addMistakes
 * and datesOf make the child rows. The paper dialog is made on first use and kept in paper.
 */
#include "ui/mistake_book_window.h"

#include "app/main_context.h"
#include "record/core/mistake_book.h"
#include "record/record_handlers.h"
#include "ui/paper_sheet_dialog.h"
#include "ui/progress_plots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The latest dates a mistake was made on, in the pupil's own time: "3月2日、3月4日".
constexpr int DatesShown = 5;

// Takes only the last DatesShown entries of wrongAt, turns each into a local date, and puts "…、"
// in front when older entries were left out. With seven entries, from is 2, entries 2 to 6 are
// shown, and the text starts with the ellipsis.
QString datesOf(const Mistake& mistake) {
    QStringList dates;
    const qsizetype from = qMax<qsizetype>(0, mistake.wrongAt.size() - DatesShown);
    for (qsizetype i = from; i < mistake.wrongAt.size(); ++i) {
        const QDate day = mistake.wrongAt[i].toLocalTime().date();
        const QString text = QStringLiteral("%1月%2日").arg(day.month()).arg(day.day());
        // Compares only with the date just added, so neighbouring entries on the same day give one
        // date, and fewer than DatesShown dates may appear.
        if (dates.isEmpty() || dates.last() != text) dates << text;
    }
    return (from > 0 ? QStringLiteral("…、") : QString()) + dates.join(u'、');
}

// Adds one child row per mistake under group: the question, the expected answer with its reason in
// full-width brackets when there is one, how many times it was answered wrong, and the dates.
void addMistakes(QTreeWidgetItem* group, const QList<Mistake>& mistakes) {
    for (const Mistake& m : mistakes)
        new QTreeWidgetItem(group, {m.question,
                                    m.why.isEmpty() ? m.expected
                                                    : m.expected + QStringLiteral("（") + m.why +
                                                          QStringLiteral("）"),
                                    QStringLiteral("%1 次").arg(m.wrongAt.size()), datesOf(m)});
}

} // namespace

MistakeBookWindow::MistakeBookWindow(MainContext& window, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("错题本窗口"));
    resize(640, 760);
    auto* layout = new QVBoxLayout(this);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("标签_错题统计"));
    summary->setTextFormat(Qt::PlainText);
    loading = new QProgressBar(this);
    loading->setObjectName(QStringLiteral("进度条_错题本"));
    loading->setRange(0, 0); // moving, for a read of unknown length
    loading->setTextVisible(false);
    loading->hide();
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("列表_错题"));
    tree->setHeaderLabels({QStringLiteral("题目"), QStringLiteral("正确答案"),
                           QStringLiteral("答错"), QStringLiteral("答错的日子")});
    tree->setRootIsDecorated(true);
    // A year of mistakes is hundreds of rows: one height for all, and the columns sized once the
    // list is filled rather than after every row.
    tree->setUniformRowHeights(true);
    plots = new ProgressPlots(this);
    paperButton = new QPushButton(QStringLiteral("录入纸质卷"), this);
    paperButton->setObjectName(QStringLiteral("按钮_录入纸质卷"));
    practiceButton = new QPushButton(QStringLiteral("错题练习"), this);
    practiceButton->setObjectName(QStringLiteral("按钮_错题练习"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(practiceButton);
    buttons->addStretch();
    buttons->addWidget(paperButton);
    layout->addWidget(summary);
    layout->addWidget(loading);
    layout->addWidget(tree, 1);
    layout->addWidget(plots);
    layout->addLayout(buttons);

    // The main window is held by reference, so it must outlive this window. It is raised and
    // activated after PracticeMistakes so that the practice sheet comes to the front.
    connect(practiceButton, &QPushButton::clicked, this, [&window] {
        PracticeMistakes(window);
        window.controls.window->raise();
        window.controls.window->activateWindow();
    });
    connect(paperButton, &QPushButton::clicked, this, [this, &window] {
        // One dialog for the window's life, parented to it so that it goes with it; later clicks
        // show the same dialog again.
        if (!paper) paper = new PaperSheetDialog(window, this);
        paper->show();
        paper->raise();
        paper->activateWindow();
    });
}

MistakeBookWindow::~MistakeBookWindow() = default;

void MistakeBookWindow::showLoading(const QString& pupil) {
    setWindowTitle(QStringLiteral("错题本 - %1").arg(pupil));
    summary->setText(QStringLiteral("%1：正在读取学习记录……").arg(pupil));
    tree->clear();
    loading->show();
    practiceButton->setEnabled(false);
    paperButton->setEnabled(false);
}

void MistakeBookWindow::showBook(const QString& pupil, const MistakeBook& book,
                                 const QList<DayScore>& days, const QList<FormShare>& shares) {
    loading->hide();
    practiceButton->setEnabled(true);
    paperButton->setEnabled(true);
    plots->setProgress(days, shares);
    setWindowTitle(QStringLiteral("错题本 - %1").arg(pupil));
    // The open count adds up the mistakes of every group, while the mastered count is the size of
    // one list.
    qsizetype open = 0;
    for (const MistakeGroup& group : book.open)
        open += group.mistakes.size();
    summary->setText(QStringLiteral("%1：还要练的错题 %2 道，已掌握 %3 道。答错的题在以后两张卷子上"
                                    "接连答对，就算掌握了。")
                         .arg(pupil)
                         .arg(open)
                         .arg(book.mastered.size()));
    tree->clear();
    QList<QTreeWidgetItem*> groups;
    for (const MistakeGroup& group : book.open) {
        auto* item = new QTreeWidgetItem(
            QStringList{QStringLiteral("%1（%2 道）")
                            .arg(group.form.isEmpty() ? QStringLiteral("其他") : group.form)
                            .arg(group.mistakes.size())});
        addMistakes(item, group.mistakes);
        groups << item;
    }
    // Remembers how many groups are open, so the loop below expands only those and leaves the 已掌握
    // row, appended after them, collapsed.
    const qsizetype openGroups = groups.size();
    if (!book.mastered.isEmpty()) {
        auto* item = new QTreeWidgetItem(
            QStringList{QStringLiteral("已掌握（%1 道）").arg(book.mastered.size())});
        addMistakes(item, book.mastered);
        groups << item;
    }
    tree->addTopLevelItems(groups);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // Spanning and expanding take effect only on items already in a tree, so both are done
        // after addTopLevelItems.
        groups[i]->setFirstColumnSpanned(true);
        groups[i]->setExpanded(i < openGroups);
    }
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}
