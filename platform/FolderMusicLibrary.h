#pragma once
#include "platform/Services.h"
#include <QDateTime>
#include <QHash>

// The songs are the audio files under the user's Music folder. Access is asked once in the app and
// remembered in the preferences.
class FolderMusicLibrary : public MusicLibrary
{
public:
    // folder "": the user's Music folder (XDG_MUSIC_DIR, else QStandardPaths::MusicLocation).
    explicit FolderMusicLibrary(const QString& folder = QString());

    Authorization authorizationStatus() const override;
    void requestAuthorization(std::function<void(Authorization)> completion) override;
    QList<MediaItem> songs() const override; // scans the folder, sorted by title
    MediaItem songWithPersistentId(quint64 id) const override;

    QString folder() const;
    // A stable id for a file: the first 8 bytes of the SHA-1 of its absolute path, never 0.
    static quint64 persistentIdForPath(const QString& path);
    static bool isSongFile(const QString& path);

private:
    QString titleOf(const QString& path, const QDateTime& modified) const;
    QString m_folder;
    struct CachedTitle { QDateTime modified; QString title; };
    mutable QHash<QString, CachedTitle> m_titles;
    mutable QList<MediaItem> m_lastScan;
    mutable bool m_scanned = false;
};
