#include "mark/sound_effect_player.h"

#include "app/platform.h"

#include <QSoundEffect>

#include <array>

namespace {

class SoundEffectPlayer final : public ClipPlayer {
public:
    void play(Clip clip) override {
        // A new result cuts the previous one short rather than talking over it.
        for (auto& other : m_effects)
            if (other) other->stop();
        auto& effect = m_effects[size_t(clip)];
        if (!effect) {
            // Made on first use, so start-up opens no audio device. Without a device, or with a
            // clip that will not play, the effect only reports an error status nobody waits for.
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(clipSource(clip));
            effect->setLoopCount(1);
        }
        effect->play();
    }

private:
    std::array<std::unique_ptr<QSoundEffect>, 3> m_effects;
};

} // namespace

QUrl clipSource(Clip clip) {
    switch (clip) {
    case Clip::NoneWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_none_wrong.wav"));
    case Clip::FewWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_few_wrong.wav"));
    case Clip::ManyWrong:
        return QUrl(QStringLiteral("qrc:/clips/clip_many_wrong.wav"));
    }
    return QUrl();
}

std::unique_ptr<ClipPlayer> makeSoundEffectPlayer() {
    return std::make_unique<SoundEffectPlayer>();
}
