#pragma once
#include "platform/MusicScan.h"
#include "platform/Services.h"
#include <QHash>
#include <functional>
#include <memory>

class TagModule;

// The songs are the audio files under the user's Music folder. A scan runs on a thread of its own
// and hands its result to the main thread; it reads only files that changed since the last one,
// which it remembers in a cache file between runs. Access is the folder's own: authorised when it
// exists and can be read.
class FolderMusicLibrary : public MusicLibrary
{
    Q_OBJECT
public:
    // folder "": the user's Music folder (XDG_MUSIC_DIR, else QStandardPaths::MusicLocation);
    // cacheFile "": "music-library.cache" in the app's folder of the user's cache folder (named by
    // the bundle's identifier, looked up on first use); tags null: the module beside the binary.
    explicit FolderMusicLibrary(const QString& folder = QString(), const QString& cacheFile = QString(),
                                std::shared_ptr<TagModule> tags = nullptr);
    ~FolderMusicLibrary() override; // stops a scan in progress and waits for its thread

    Authorization authorizationStatus() const override;
    void requestAuthorization(std::function<void(Authorization)> completion) override;
    // Before the first scan of this run has finished: the songs as the cache kept them.
    QList<MediaItem> songs() const override;
    MediaItem songWithPersistentId(quint64 id) const override;
    void reload(std::function<void()> completion = {}) override;
    bool isLoading() const override { return m_job != nullptr; }

    // Waits until no scan is in progress and its result has been handed over (tests, benchmarks).
    void waitForReload();
    int lastTagReads() const { return m_lastTagReads; } // files the last finished scan read

    QString folder() const;
    QString cacheFile() const;
    // A stable id for a file: the first 8 bytes of the SHA-1 of its absolute path, never 0.
    static quint64 persistentIdForPath(const QString& path);
    static bool isSongFile(const QString& path);

private:
    struct Job;
    void start();
    void deliver(const std::shared_ptr<Job>& job);
    void setSongs(QList<MediaItem> songs) const;
    void loadCache() const;

    QString m_folder;
    mutable QString m_cacheFile;
    std::shared_ptr<TagModule> m_tags;
    mutable bool m_cacheLoaded = false;
    mutable QList<MusicScan::Entry> m_entries; // what the next scan starts from
    mutable QList<MediaItem> m_songs;
    mutable QHash<quint64, int> m_index; // persistent id -> position in m_songs
    bool m_scanned = false;              // a scan has finished in this run
    // Before that: the song files by id, found without reading them, for a song the cache lacks.
    mutable std::unique_ptr<QHash<quint64, QString>> m_listing;
    std::shared_ptr<Job> m_job;
    bool m_again = false;
    QList<std::function<void()>> m_completions; // for the next scan to finish
    int m_lastTagReads = 0;
    QString m_lastSummary;
    mutable bool m_cacheTroubleSaid = false; // the cache file's trouble is logged once a run
};
