#pragma once
#include "platform/MultimediaHost.h"
#include "platform/MusicQueue.h"
#include "platform/Services.h"
#include <QObject>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The background music: a queue of songs played through QMediaPlayer. A song that fails to load
// is skipped.
class MediaMusicPlayer : public MusicPlayer
{
public:
    explicit MediaMusicPlayer(MultimediaHost host);
    ~MediaMusicPlayer() override;
    void setQueue(const QList<MediaItem>& items) override;
    void setRepeatMode(Repeat mode) override;
    void setShuffleMode(Shuffle mode) override;
    void prepareToPlay() override;
    void play() override;
    void stop() override;

private:
    void ensurePlayer();
    void loadCurrent();
    void songEnded();
    void songFailed();
    MultimediaHost m_host;
    std::unique_ptr<QObject> m_context;
    QMediaPlayer* m_player = nullptr; // owned by m_context, made on first use
    QAudioOutput* m_output = nullptr;
    MusicQueue m_queue;
    bool m_loaded = false; // the current song is the player's source
    bool m_playing = false;
    int m_failures = 0; // songs failed in a row; a queue of broken files ends
    quint64 m_generation = 0;
    quint64 m_failedGeneration = 0;
};
