/*
 * Passes the player calls on to a player that the module makes on the first call other than
 * stop(). Queue and modes are not stored here, so setting them also makes the player.
 */
#include "platform/ModuleMusicPlayer.h"

#include "platform/MultimediaModule.h"

ModuleMusicPlayer::ModuleMusicPlayer(std::shared_ptr<MultimediaModule> module) : m_module(std::move(module))
{
}

ModuleMusicPlayer::~ModuleMusicPlayer() = default;

MusicPlayer* ModuleMusicPlayer::player()
{
    // m_made is separate from m_player so that a failed attempt, which leaves m_player null, is
    // not repeated and later calls do nothing.
    if (!m_made) {
        m_made = true;
        m_player = m_module->makeMusicPlayer();
    }
    return m_player.get();
}

void ModuleMusicPlayer::setQueue(const QList<MediaItem>& items)
{
    if (MusicPlayer* p = player())
        p->setQueue(items);
}

void ModuleMusicPlayer::setRepeatMode(Repeat mode)
{
    if (MusicPlayer* p = player())
        p->setRepeatMode(mode);
}

void ModuleMusicPlayer::setShuffleMode(Shuffle mode)
{
    if (MusicPlayer* p = player())
        p->setShuffleMode(mode);
}

void ModuleMusicPlayer::prepareToPlay()
{
    if (MusicPlayer* p = player())
        p->prepareToPlay();
}

void ModuleMusicPlayer::play()
{
    if (MusicPlayer* p = player())
        p->play();
}

void ModuleMusicPlayer::stop()
{
    // Never played: nothing to stop, and no reason to load the module on the way out.
    if (m_player)
        m_player->stop();
}
