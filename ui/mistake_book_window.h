#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;
struct MistakeBook;

// The 错题本 of one pupil, a window of its own beside the main window: the open mistakes grouped
// by the form of the sheet they were wrong on, each with how often and when, and below them
// those answered right on two later sheets in a row, under 已掌握.
class MistakeBookWindow final : public QWidget {
public:
    explicit MistakeBookWindow(QWidget* parent);

    void showBook(const QString& pupil, const MistakeBook& book);

    QLabel* summary = nullptr;   // 标签_错题统计
    QTreeWidget* tree = nullptr; // 列表_错题
};
