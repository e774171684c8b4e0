#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

// The per-user key-value store (an INI file under the user's config folder). Reads of an absent
// key give the stated default; an unreadable file starts empty (one log line) and is not overwritten
// until a value is written.
class Preferences
{
public:
    static Preferences& standard();

    // Tests point the store at a file of their own; "" returns to the user's file.
    void setFile(const QString& path);
    QString file() const;

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;                  // invalid when absent
    int integerForKey(const QString& key) const;               // 0 when absent or not a number
    bool boolForKey(const QString& key) const;                 // false when absent
    QString stringForKey(const QString& key) const;            // null QString when absent
    QList<quint64> uint64ListForKey(const QString& key) const; // empty when absent

    void setValue(const QString& key, const QVariant& value);
    void setInteger(const QString& key, int value);
    void setBool(const QString& key, bool value);
    void setString(const QString& key, const QString& value);
    void setUint64List(const QString& key, const QList<quint64>& value);
    void remove(const QString& key);
    void synchronize();
    // Until releaseSynchronize(), writes stay in memory (readable as usual): synchronize() and
    // QSettings' own flush wait, and the release writes the file once. The launch holds it so that
    // its writes do not sync the disk before the first frame.
    void holdSynchronize();
    void releaseSynchronize();

private:
    Preferences();
    ~Preferences();
    QSettings& settings() const;
    void holdBackFlush();
    mutable std::unique_ptr<QSettings> m_settings;
    QString m_file;
    mutable bool m_broken = false; // the file could not be read: treated as empty until the first write
    bool m_held = false;
    bool m_heldWrites = false; // written while held
};
