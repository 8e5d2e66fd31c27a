// The sound module: Qt Multimedia sound effects that play the clips straight from the resources.

#include "mark/clip_player_plugin.h"

#include <QObject>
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
            // Without a device, or with a clip that will not play, the effect only reports an
            // error status nobody waits for.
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

class SoundEffectPlugin final : public QObject, public ClipPlayerPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClipPlayerPlugin_iid)
    Q_INTERFACES(ClipPlayerPlugin)

public:
    std::unique_ptr<ClipPlayer> createPlayer() override {
        return std::make_unique<SoundEffectPlayer>();
    }
};

#include "sound_plugin.moc"
