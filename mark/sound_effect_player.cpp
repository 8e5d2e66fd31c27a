/*
 * Hands out a clip player that loads the sound plugin only when the first clip is played, and then
 * forwards every clip to the player the plugin creates.
 */
#include "mark/sound_effect_player.h"

#include "mark/clip_player_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace {

class LazyClipPlayer final : public ClipPlayer {
public:
    void play(Clip clip) override {
        // The load is tried once; after a failed load every later clip returns silently without
        // retrying.
        if (!m_tried) {
            m_tried = true;
            m_loader.setFileName(soundModulePath());
            if (auto* plugin = qobject_cast<ClipPlayerPlugin*>(m_loader.instance()))
                m_player = plugin->createPlayer();
        }
        // m_player stays null when the library did not load or its instance is not a
        // ClipPlayerPlugin.
        if (m_player) m_player->play(clip);
    }

private:
    bool m_tried = false;
    QPluginLoader m_loader;
    std::unique_ptr<ClipPlayer> m_player;
};

} // namespace

std::unique_ptr<ClipPlayer> makeSoundEffectPlayer() {
    return std::make_unique<LazyClipPlayer>();
}

// The path is relative to the executable's directory, so it does not depend on the working
// directory.
QString soundModulePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../lib/vevuzov/sound/libvevuzov_sound.so"));
}
