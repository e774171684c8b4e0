#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct Notification
{
    QString name;
    QVariant object; // the posted object (a QString for the popup number), invalid for none
};

// Named events with an object; observers are registered and removed by their owner.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;
    static NotificationCenter& defaultCenter();

    void addObserver(const void* owner, const QString& name, Handler handler);
    void removeObserver(const void* owner); // every registration of owner
    void post(const QString& name, const QVariant& object = QVariant());
    int observerCount(const QString& name) const;

private:
    struct Entry
    {
        const void* owner;
        QString name;
        Handler handler;
        quint64 id;
    };
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};
