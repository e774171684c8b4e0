/*
 * Exports unmangled C factories for the sound effect and the music player; host is dereferenced,
 * so it cannot be null.
 */
#include "platform/MultimediaHost.h"
#include "platform/multimedia/MediaMusicPlayer.h"
#include "platform/multimedia/WavSoundEffect.h"

extern "C" Q_DECL_EXPORT SoundEffect* midline_make_sound_effect()
{
    return new WavSoundEffect();
}

extern "C" Q_DECL_EXPORT MusicPlayer* midline_make_music_player(const MultimediaHost* host)
{
    return new MediaMusicPlayer(*host);
}
