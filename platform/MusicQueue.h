#pragma once
#include "platform/Services.h"
#include <random>
#include <vector>

// The play order of the music player's queue: in order or shuffled, stopping at the end or
// wrapping round. Kept apart from the audio so it can be checked on its own.
class MusicQueue
{
public:
    MusicQueue();

    void setItems(const QList<MediaItem>& items); // a new order (reshuffled) from the first song
    void setShuffle(bool on);
    void setRepeatAll(bool on) { m_repeatAll = on; }
    void seed(quint32 value) { m_random.seed(value); } // tests

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool hasCurrent() const { return m_position >= 0 && m_position < int(m_order.size()); }
    MediaItem current() const; // persistentId 0 when none
    // Moves to the next song; false at the end of the queue without repeat (no current song then).
    bool next();
    void rewind();                  // back to the first song of the order
    QList<MediaItem> order() const; // the songs in play order

private:
    void buildOrder(int first);
    QList<MediaItem> m_items;
    std::vector<int> m_order;
    int m_position = -1;
    bool m_shuffle = false;
    bool m_repeatAll = false;
    std::mt19937 m_random;
};
