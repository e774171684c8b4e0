/*
 * Drives MusicQueue through whole rounds with next() and collects the ids of the songs it passes,
 * with and without repeat and shuffle. Songs are numbered from 1, so an id is also the song's
 * place in the unshuffled list, and 0 means that there is no current song.
 */
#include "platform/MusicQueue.h"
#include "tests/support/TestEnvironment.h"

#include <QSet>

namespace {

// ---- play order

MediaItem song(int n)
{
    return MediaItem{quint64(n), QStringLiteral("song %1").arg(n), QStringLiteral("/m/%1.mp3").arg(n)};
}

QList<MediaItem> songs(int count)
{
    QList<MediaItem> list;
    for (int i = 1; i <= count; ++i)
        list << song(i);
    return list;
}

// Reads the current song before stepping, so the first id is the song the queue already stands on.
// It ends early when the queue runs out: three songs and ten steps without repeat give three ids.
QList<quint64> playThrough(MusicQueue& queue, int steps)
{
    QList<quint64> ids;
    for (int i = 0; i < steps && queue.hasCurrent(); ++i) {
        ids << queue.current().persistentId;
        queue.next();
    }
    return ids;
}

TEST(MusicQueue, PlaysInOrderAndStopsAtTheEndWithoutRepeat)
{
    MusicQueue queue;
    queue.setItems(songs(3));
    EXPECT_EQ(playThrough(queue, 10), (QList<quint64>{1, 2, 3}));
    EXPECT_FALSE(queue.hasCurrent());
    EXPECT_EQ(queue.current().persistentId, 0u);
    queue.rewind();
    EXPECT_EQ(queue.current().persistentId, 1u);
}

TEST(MusicQueue, RepeatAllWrapsRound)
{
    MusicQueue queue;
    queue.setRepeatAll(true);
    queue.setItems(songs(3));
    EXPECT_EQ(playThrough(queue, 7), (QList<quint64>{1, 2, 3, 1, 2, 3, 1}));
}

TEST(MusicQueue, ShufflePlaysEverySongOncePerRoundAndReshufflesOnANewQueue)
{
    MusicQueue queue;
    // The fixed seed makes the shuffles repeatable, so the inequality checks below don't depend on
    // luck.
    queue.seed(7);
    queue.setShuffle(true);
    queue.setItems(songs(12));
    const QList<quint64> first = playThrough(queue, 12);
    EXPECT_EQ(QSet<quint64>(first.begin(), first.end()).size(), 12);
    MusicQueue plain;
    plain.setItems(songs(12));
    EXPECT_NE(first, playThrough(plain, 12));

    queue.setItems(songs(12));
    EXPECT_NE(playThrough(queue, 12), first);
}

TEST(MusicQueue, TogglingShuffleKeepsTheCurrentSong)
{
    MusicQueue queue;
    queue.seed(3);
    queue.setItems(songs(8));
    queue.next();
    queue.next(); // song 3
    queue.setShuffle(true);
    EXPECT_EQ(queue.current().persistentId, 3u);
    queue.setShuffle(false);
    EXPECT_EQ(queue.current().persistentId, 3u);
    // Play goes on from song 3 in list order; songs 1 and 2 don't come back.
    EXPECT_EQ(playThrough(queue, 10), (QList<quint64>{3, 4, 5, 6, 7, 8}));
}

TEST(MusicQueue, AnEmptyQueueHasNothingToPlay)
{
    MusicQueue queue;
    queue.setRepeatAll(true);
    queue.setItems({});
    EXPECT_FALSE(queue.hasCurrent());
    EXPECT_FALSE(queue.next());
}

} // namespace
