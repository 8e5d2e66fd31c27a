#pragma once

#include <QList>

class QByteArray;
class QString;
struct MistakeBook;
struct DayScore;
struct FormShare;

// What a handler asks of the window above it. The main window implements it; a handler sees
// only this, never the window.
class WindowCalls {
public:
    // Opens the print window over the main window, showing this snapshot, and returns when it
    // has closed.
    virtual void openPrintWindow(const QByteArray& snapshot) = 0;

    // Makes the 50 slots of the expression area the first time a sheet needs them (start-up
    // leaves them out), and lays them out with remainder boxes or without.
    virtual void prepareExpressionSlots(const QList<bool>& remainders) = 0;

    // Shows the pupil's 错题本 and progress in its window, opening the window if it is not open.
    virtual void showMistakeBook(const QString& pupil, const MistakeBook& book,
                                 const QList<DayScore>& days, const QList<FormShare>& shares) = 0;
    // Shows the 错题本's window for the pupil while the book is still being read.
    virtual void showMistakeBookLoading(const QString& pupil) = 0;

protected:
    ~WindowCalls() = default;
};
