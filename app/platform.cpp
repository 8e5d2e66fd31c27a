/*
 * Supplies the real platform seams. Message boxes and questions are modal Qt dialogs, while sound,
 * printing and seeds come from their modules. realPlatform fills each member once. The record and
 * snapshot directories both follow from the user data directory, worked out from XDG_DATA_HOME,
 * HOME and the application name, so the name must be set before the call. returnFreedMemory trims
 * the glibc heap and does nothing on other C libraries.
 */
#include "app/platform.h"

#include "generate/core/random_source.h"
#include "mark/sound_effect_player.h"
#include "print/core/snapshot_file.h"
#include "print/print_module.h"
#include "print/printing.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

class RealMessageBoxes final : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        // exec blocks until the box is closed, as the seam promises.
        box.exec();
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        box.exec();
    }
};

// Both file dialogs offer only JSON preset files.
const QString PresetsFilter = QStringLiteral("题型文件 (*.json)");

class RealAsking final : public Asking {
public:
    std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                                const QString& initial) override {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
        // A cancelled dialog gives nothing, while an accepted empty text stays an empty string.
        return ok ? std::optional(typed) : std::nullopt;
    }
    bool yes(QWidget* parent, const QString& title, const QString& question) override {
        // Any answer but Yes, including closing the box, counts as no.
        return QMessageBox::question(parent, title, question) == QMessageBox::Yes;
    }
    QString fileToSave(QWidget* parent, const QString& title, const QString& suggested) override {
        return QFileDialog::getSaveFileName(parent, title, suggested, PresetsFilter);
    }
    QString fileToOpen(QWidget* parent, const QString& title) override {
        return QFileDialog::getOpenFileName(parent, title, QString(), PresetsFilter);
    }
};

} // namespace

// Defaulted here, where the seam classes are complete types, so the unique_ptr members can destroy
// them.
Platform::Platform() = default;
Platform::Platform(Platform&&) noexcept = default;
Platform& Platform::operator=(Platform&&) noexcept = default;
Platform::~Platform() = default;

Platform realPlatform() {
    Platform platform;
    platform.messages = std::make_unique<RealMessageBoxes>();
    platform.clips = makeSoundEffectPlayer();
    platform.printDialogs = makeModulePrintDialogs();
    platform.printing = makeModulePrinting();
    platform.asking = std::make_unique<RealAsking>();
    platform.seeds = makeSystemSeeds();
    const QString dataDir =
        userDataDirectory(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
                          QCoreApplication::applicationName());
    // Worked out from the executable's directory, the install bin directory fixed at build time,
    // and the data directory.
    platform.snapshotDir = snapshotDirectory(QCoreApplication::applicationDirPath(),
                                             QStringLiteral(VEVUZOV_INSTALLED_BINDIR), dataDir);
    platform.recordDir = dataDir;
    return platform;
}

void returnFreedMemory() {
#ifdef __GLIBC__
    // The argument 0 leaves no spare padding at the top of the heap.
    malloc_trim(0);
#endif
}
