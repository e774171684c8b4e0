#pragma once
#include "platform/Services.h"
#include <memory>

class MultimediaModule;

// The app's music player: the module's player, made on first use so that the module loads only
// once music is wanted. Without the module it stays silent.
class ModuleMusicPlayer : public MusicPlayer
{
public:
    explicit ModuleMusicPlayer(std::shared_ptr<MultimediaModule> module);
    ~ModuleMusicPlayer() override;
    void setQueue(const QList<MediaItem>& items) override;
    void setRepeatMode(Repeat mode) override;
    void setShuffleMode(Shuffle mode) override;
    void prepareToPlay() override;
    void play() override;
    void stop() override;

private:
    MusicPlayer* player();
    std::shared_ptr<MultimediaModule> m_module;
    std::unique_ptr<MusicPlayer> m_player;
    bool m_made = false;
};
