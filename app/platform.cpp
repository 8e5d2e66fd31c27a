#include "app/platform.h"

#include "generate/random_source.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace {

class RealMessageBoxes final : public MessageBoxes {
public:
    void information(const QString& title, const QString& text) override {
        // The box names no owner window.
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
        box.exec();
    }
};

class SoundEffectPlayer final : public ClipPlayer {
public:
    void play(Clip clip) override {
        auto& effect = m_effects[size_t(clip)];
        if (!effect) {
            // Made on first use, so start-up opens no audio device.
            static const std::array<const char*, 3> urls = {"qrc:/clips/clip_none_wrong.wav",
                                                            "qrc:/clips/clip_few_wrong.wav",
                                                            "qrc:/clips/clip_many_wrong.wav"};
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl(QString::fromLatin1(urls[size_t(clip)])));
            effect->setLoopCount(1);
        }
        effect->play();
    }

private:
    std::array<std::unique_ptr<QSoundEffect>, 3> m_effects;
};

class RealPrintDialogs final : public PrintDialogs {
public:
    bool setUpPrinter(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

Platform::Platform() = default;
Platform::Platform(Platform&&) noexcept = default;
Platform& Platform::operator=(Platform&&) noexcept = default;
Platform::~Platform() = default;

Platform realPlatform() {
    Platform platform;
    platform.messages = std::make_unique<RealMessageBoxes>();
    platform.clips = std::make_unique<SoundEffectPlayer>();
    platform.printDialogs = std::make_unique<RealPrintDialogs>();
    platform.random = makeEntropyRandom();
    platform.programDir = QCoreApplication::applicationDirPath();
    return platform;
}
