#pragma once
#include "platform/Services.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>

class TagModule;

// One look through a music folder, on whatever thread calls it. A file whose path, time of change
// and size match the previous look keeps what was read then; only new and changed files are read.
class MusicScan
{
public:
    // What is known of one file, as kept in the cache between runs.
    struct Entry
    {
        MediaItem item;
        qint64 modifiedNs = 0;
        qint64 size = 0;
        bool audio = true;   // false: the file is not audio that can be read
        bool tagged = false; // false: not read yet (no reader), read again next time
    };

    struct Result
    {
        QList<MediaItem> items; // sorted by artist, then title
        QList<Entry> entries;   // the songs in that order, then the files that are not audio
        int tagReads = 0;       // files read this time
        int unreadable = 0;
        int notAudio = 0;
        int badNames = 0;     // names not in the file system's encoding: they cannot be opened by name
        QString example;      // the first skipped file, for the log
        bool changed = false; // entries differ from the previous ones
        bool cancelled = false;
    };

    static Result run(const QString& folder, const QList<Entry>& previous, TagModule* tags,
                      const std::atomic_bool* cancel = nullptr);
    // Every song file's path by persistent id, without reading any of them.
    static QHash<quint64, QString> list(const QString& folder);
    // One file, read now; persistentId 0 when it is not a song that can be read.
    static MediaItem read(const QString& path, TagModule* tags);

    // The cache of a folder: empty when the file is missing, damaged or of another folder
    // (problem says why, except when the file is simply missing).
    static QList<Entry> readCache(const QString& file, const QString& folder, QString* problem = nullptr);
    static bool writeCache(const QString& file, const QString& folder, const QList<Entry>& entries);

    // One line on what the look skipped, or "" when it skipped nothing.
    static QString skipSummary(const QString& folder, const Result& result);
    static void sort(QList<MediaItem>& items);
    static quint64 persistentIdForPath(const QString& path);
    static bool isSongFileName(const QByteArray& name);
    static QString cleanFolder(const QString& folder); // absolute, without a trailing slash
};
