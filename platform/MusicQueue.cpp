/*
 * The play order is a list of indices into the songs plus a position in that list, so shuffling
 * leaves the songs themselves where they are. Setting items or switching shuffle rebuilds the
 * indices; next and rewind only move the position, where -1 means no current song.
 */
#include "platform/MusicQueue.h"

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

MusicQueue::MusicQueue() : m_random(QRandomGenerator::global()->generate()) {}

void MusicQueue::setItems(const QList<MediaItem>& items)
{
    m_items = items;
    buildOrder(-1);
}

void MusicQueue::setShuffle(bool on)
{
    if (on == m_shuffle)
        return;
    m_shuffle = on;
    // The song playing stays the current one in the new order.
    const int playing = hasCurrent() ? m_order[size_t(m_position)] : -1;
    buildOrder(playing);
}

void MusicQueue::buildOrder(int first)
{
    m_order.resize(size_t(m_items.size()));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_shuffle)
        std::shuffle(m_order.begin(), m_order.end(), m_random);
    m_position = m_order.empty() ? -1 : 0;
    if (first >= 0) {
        auto it = std::find(m_order.begin(), m_order.end(), first);
        if (it != m_order.end()) {
            // In plain order the position moves instead: with first = 4 the queue carries on at
            // index 5, and the songs before it count as played.
            if (m_shuffle)
                std::iter_swap(m_order.begin(), it); // a fresh shuffle led by the current song
            else
                m_position = int(it - m_order.begin());
        }
    }
}

MediaItem MusicQueue::current() const
{
    return hasCurrent() ? m_items.at(m_order[size_t(m_position)]) : MediaItem();
}

bool MusicQueue::next()
{
    if (m_order.empty())
        return false;
    // After the end the position is -1, so one more call lands on 0 and starts the order over.
    ++m_position;
    if (m_position >= int(m_order.size())) {
        if (!m_repeatAll) {
            m_position = -1;
            return false;
        }
        m_position = 0;
    }
    return true;
}

void MusicQueue::rewind()
{
    m_position = m_order.empty() ? -1 : 0;
}

QList<MediaItem> MusicQueue::order() const
{
    QList<MediaItem> list;
    for (int i : m_order)
        list.append(m_items.at(i));
    return list;
}
