#pragma once

#include "record/core/progress.h"

#include <QWidget>

class MainContext;
class PaperSheetDialog;
class ProgressPlots;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct MistakeBook;

// The 错题本 of one pupil, a window of its own beside the main window: the open mistakes grouped
// by the form of the sheet they were wrong on, each with how often and when, and below them
// those answered right on two later sheets in a row, under 已掌握; under the list, the pupil's
// progress. 按钮_错题练习 makes a sheet of the open mistakes on the main window; 按钮_录入纸质卷
// enters a sheet marked on paper.
class MistakeBookWindow final : public QWidget {
public:
    MistakeBookWindow(MainContext& window, QWidget* parent);
    ~MistakeBookWindow() override;

    void showBook(const QString& pupil, const MistakeBook& book, const QList<DayScore>& days,
                  const QList<FormShare>& shares);
    // The pupil's book is being read: a moving bar until showBook, the buttons waiting.
    void showLoading(const QString& pupil);

    QLabel* summary = nullptr;             // 标签_错题统计
    QProgressBar* loading = nullptr;       // 进度条_错题本, while the book is read
    QTreeWidget* tree = nullptr;           // 列表_错题
    ProgressPlots* plots = nullptr;        // 图表_进步
    QPushButton* practiceButton = nullptr; // 按钮_错题练习
    QPushButton* paperButton = nullptr;    // 按钮_录入纸质卷
    PaperSheetDialog* paper = nullptr;     // 录入纸质卷窗口, made when first opened
};
