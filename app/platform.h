#pragma once

#include "mark/clip_player.h"

#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;
class SeedSource;

// The seams between the program and what a test cannot wait for or hear: modal message boxes,
// clip playback, the print dialog and the print window. The real ones come from realPlatform();
// tests put their own.

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal information box with one OK button, centred on and kept in front of parent, the
    // window it concerns; returns when it has been closed.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // A modal warning box over parent with one OK button; returns when it has been closed.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
};

class Printing;

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose the printer; false when the user cancels.
    virtual bool setUpPrinter(QPrinter& printer, QWidget* parent) = 0;
};

// Modal questions a command asks before it acts: a name to type, a yes or no, a file to write or
// read. An empty answer or nothing means the user cancelled.
class Asking {
public:
    virtual ~Asking() = default;
    virtual std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                        const QString& initial) = 0;
    virtual bool yes(QWidget* parent, const QString& title, const QString& question) = 0;
    virtual QString fileToSave(QWidget* parent, const QString& title, const QString& suggested) = 0;
    virtual QString fileToOpen(QWidget* parent, const QString& title) = 0;
};

struct Platform {
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<ClipPlayer> clips;
    std::unique_ptr<PrintDialogs> printDialogs;
    std::unique_ptr<Printing> printing; // the print window and the set writer
    std::unique_ptr<Asking> asking;
    std::unique_ptr<SeedSource> seeds; // one fresh seed for every new sheet
    QString snapshotDir;               // where the snapshot "1.jpg" is written
    QString recordDir;                 // where the pupil's record is kept

    Platform();
    Platform(Platform&&) noexcept;
    Platform& operator=(Platform&&) noexcept;
    ~Platform();
};

Platform realPlatform();

// Hands the memory the C library holds freed back to the system, where the library can.
void returnFreedMemory();
