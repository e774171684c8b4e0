#include "platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const QString& name, Handler handler)
{
    m_entries.push_back(Entry{owner, name, std::move(handler), m_nextId++});
}

void NotificationCenter::removeObserver(const void* owner)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [owner](const Entry& e) { return e.owner == owner; }),
                    m_entries.end());
}

void NotificationCenter::post(const QString& name, const QVariant& object)
{
    // Handlers may add or remove observers while we post: walk a snapshot, and skip entries that
    // were removed meanwhile (an observer removed by an earlier handler is not called).
    std::vector<std::pair<quint64, Handler>> snapshot;
    for (const Entry& e : m_entries) {
        if (e.name == name)
            snapshot.emplace_back(e.id, e.handler);
    }
    const Notification note{name, object};
    for (const auto& [id, handler] : snapshot) {
        const bool stillThere =
            std::any_of(m_entries.begin(), m_entries.end(), [id = id](const Entry& e) { return e.id == id; });
        if (stillThere && handler)
            handler(note);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&name](const Entry& e) { return e.name == name; }));
}
