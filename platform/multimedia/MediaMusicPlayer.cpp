/*
 * Plays a queue of songs one after another through a single QMediaPlayer. Loading a song sets the
 * player's source; the player's status and error signals then lead to songEnded() or songFailed(),
 * which move the queue on. The m_context object owns the Qt objects, limits the life of the
 * connections and marks the host's deferred calls, so that stop() and the destructor can cancel
 * them.
 */
#include "platform/multimedia/MediaMusicPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

MediaMusicPlayer::MediaMusicPlayer(MultimediaHost host)
    : m_host(std::move(host)), m_context(std::make_unique<QObject>())
{
}

MediaMusicPlayer::~MediaMusicPlayer()
{
    m_host.cancelAll(m_context.get());
    if (m_player)
        m_player->stop();
}

// Made on first load, so a player that is never used opens no audio output.
void MediaMusicPlayer::ensurePlayer()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(m_context.get());
    m_output = new QAudioOutput(m_context.get());
    m_player->setAudioOutput(m_output);
    QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_context.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             songEnded();
                         else if (status == QMediaPlayer::InvalidMedia)
                             songFailed();
                         else if (status == QMediaPlayer::BufferedMedia ||
                                  status == QMediaPlayer::LoadedMedia)
                             m_failures = 0;
                     });
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_context.get(),
                     [this](QMediaPlayer::Error error, const QString&) {
                         if (error != QMediaPlayer::NoError)
                             songFailed();
                     });
}

void MediaMusicPlayer::setQueue(const QList<MediaItem>& items)
{
    m_queue.setItems(items);
    // The source is left as it is; the next prepareToPlay() loads from the new queue.
    m_loaded = false;
    m_failures = 0;
}

void MediaMusicPlayer::setRepeatMode(Repeat mode)
{
    m_queue.setRepeatAll(mode == Repeat::All);
}

void MediaMusicPlayer::setShuffleMode(Shuffle mode)
{
    m_queue.setShuffle(mode == Shuffle::Songs);
}

void MediaMusicPlayer::loadCurrent()
{
    ensurePlayer();
    // Raised before setSource(), so that a failure reported during that call already counts for
    // the new song.
    ++m_generation;
    m_loaded = m_queue.hasCurrent();
    m_player->setSource(m_loaded ? QUrl::fromLocalFile(m_queue.current().path) : QUrl());
}

void MediaMusicPlayer::prepareToPlay()
{
    if (!m_queue.hasCurrent())
        m_queue.rewind();
    if (!m_loaded)
        loadCurrent();
}

void MediaMusicPlayer::play()
{
    prepareToPlay();
    // Nothing is loaded when the queue has no current song even after rewinding.
    if (!m_loaded)
        return;
    m_playing = true;
    m_player->play();
}

void MediaMusicPlayer::stop()
{
    m_playing = false;
    m_host.cancelAll(m_context.get());
    if (m_player)
        m_player->stop();
    m_queue.rewind();
    m_loaded = false;
}

void MediaMusicPlayer::songEnded()
{
    if (!m_playing)
        return;
    // Move on outside Qt's signal, which must not see its source replaced mid-emit.
    m_host.later(m_context.get(), [this] {
        // Tested again because songFailed() can end playback without cancelling this call.
        if (!m_playing)
            return;
        if (!m_queue.next()) {
            stop();
            return;
        }
        loadCurrent();
        m_player->play();
    });
}

void MediaMusicPlayer::songFailed()
{
    if (m_failedGeneration == m_generation) // one failure can come as both a status and an error
        return;
    m_failedGeneration = m_generation;
    m_host.log(QStringLiteral("Cannot play %1").arg(m_queue.current().path));
    // With three broken songs the count reaches 3 at the last one and playback ends, even when
    // repeating; a song that loads sets it back to 0.
    if (++m_failures >= m_queue.count()) {
        m_playing = false;
        return;
    }
    // While playing, the next song is loaded and started by the deferred call; when merely
    // prepared, it is loaded without starting.
    if (m_playing)
        songEnded();
    else if (m_queue.next())
        loadCurrent();
    else
        m_loaded = false;
}
