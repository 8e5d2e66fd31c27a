#pragma once

// A main window with test doubles in place of the seams: message boxes that answer at once
// (and remember what they said), a clip player that records, a print dialog that prints into a
// PDF file or cancels, the print code linked in rather than loaded, and a fixed sequence of sheet
// seeds. The pupil's record is kept in the temporary folder.

#include "app/platform.h"
#include "app/worksheet_state.h"
#include "generate/core/random_source.h"
#include "print/printing.h"
#include "ui/linked_printing.h"
#include "ui/main_window.h"

#include <QList>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class FakeMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        parents << parent;
        titles << title;
        texts << text;
        if (whileOpen) whileOpen();
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        warnings << Warning{parent, title, text};
    }
    struct Warning {
        QWidget* parent;
        QString title;
        QString text;
    };
    QList<QWidget*> parents;
    QStringList titles;
    QStringList texts;
    QList<Warning> warnings;         // kept apart: a warning is not a range message
    std::function<void()> whileOpen; // runs while the "box" is open
};

class RecordingClipPlayer final : public ClipPlayer {
public:
    void play(Clip clip) override { played.push_back(clip); }
    std::vector<Clip> played;
};

class ScriptedPrintDialogs final : public PrintDialogs {
public:
    bool setUpPrinter(QPrinter& printer, QWidget*) override {
        ++opened;
        if (!accept) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
    bool accept = true;
    QString pdfPath; // where an accepted dialog prints
    int opened = 0;
};

// Answers the questions commands ask from queues the test fills; an empty queue cancels.
class ScriptedAsking final : public Asking {
public:
    std::optional<QString> text(QWidget*, const QString&, const QString&, const QString&) override {
        if (texts.isEmpty()) return std::nullopt;
        return texts.takeFirst();
    }
    bool yes(QWidget*, const QString&, const QString& question) override {
        asked << question;
        return !answers.isEmpty() && answers.takeFirst();
    }
    QString fileToSave(QWidget*, const QString&, const QString&) override {
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString fileToOpen(QWidget*, const QString&) override {
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QStringList texts;
    QList<bool> answers;
    QStringList files;
    QStringList asked;
};

struct TestApp {
    explicit TestApp(quint64 seed = 1) {
        auto messageBoxes = std::make_unique<FakeMessageBoxes>();
        auto clipPlayer = std::make_unique<RecordingClipPlayer>();
        auto printDialogs = std::make_unique<ScriptedPrintDialogs>();
        auto scriptedAsking = std::make_unique<ScriptedAsking>();
        asking = scriptedAsking.get();
        platform.asking = std::move(scriptedAsking);
        messages = messageBoxes.get();
        clips = clipPlayer.get();
        dialogs = printDialogs.get();
        platform.messages = std::move(messageBoxes);
        platform.clips = std::move(clipPlayer);
        platform.printDialogs = std::move(printDialogs);
        platform.printing = makeLinkedPrinting();
        platform.seeds = makeSeedSequence(seed);
        platform.snapshotDir = programDir.path();
        platform.recordDir = programDir.filePath(QStringLiteral("data/vevuzov"));
        dialogs->pdfPath = programDir.filePath(QStringLiteral("out.pdf"));
        InitWorksheetState(state);
        window = std::make_unique<MainWindow>(state, platform);
    }

    QTemporaryDir programDir;
    WorksheetState state;
    Platform platform;
    FakeMessageBoxes* messages = nullptr;
    RecordingClipPlayer* clips = nullptr;
    ScriptedPrintDialogs* dialogs = nullptr;
    ScriptedAsking* asking = nullptr;
    std::unique_ptr<MainWindow> window;
};
