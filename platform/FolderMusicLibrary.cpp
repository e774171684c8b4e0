#include "platform/FolderMusicLibrary.h"

#include "platform/Preferences.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
const QString kAuthorizedKey = QStringLiteral("MusicLibraryAuthorized");
}

FolderMusicLibrary::FolderMusicLibrary(const QString& folder) : m_folder(folder) {}

QString FolderMusicLibrary::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    const QString fromEnv = qEnvironmentVariable("XDG_MUSIC_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

MusicLibrary::Authorization FolderMusicLibrary::authorizationStatus() const
{
    return Preferences::standard().boolForKey(kAuthorizedKey) ? Authorization::Authorized
                                                              : Authorization::NotDetermined;
}

void FolderMusicLibrary::requestAuthorization(std::function<void(Authorization)> completion)
{
    // The folder is the user's own: asking in the app is enough, and the answer is kept.
    Preferences::standard().setBool(kAuthorizedKey, true);
    if (completion)
        completion(Authorization::Authorized);
}

quint64 FolderMusicLibrary::persistentIdForPath(const QString& path)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
    quint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | quint8(digest.at(i));
    return id ? id : 1; // 0 means "no song"
}

bool FolderMusicLibrary::isSongFile(const QString& path)
{
    static const QStringList kTypes{QStringLiteral("mp3"), QStringLiteral("ogg"), QStringLiteral("flac"),
                                    QStringLiteral("m4a"), QStringLiteral("wav"), QStringLiteral("opus")};
    return kTypes.contains(QFileInfo(path).suffix().toLower());
}

QString FolderMusicLibrary::titleOf(const QString& path, const QDateTime& modified) const
{
    auto it = m_titles.constFind(path);
    if (it != m_titles.constEnd() && it->modified == modified)
        return it->title;
    QString title;
    const QByteArray encoded = QFile::encodeName(path);
    TagLib::FileRef ref(encoded.constData(), false);
    if (!ref.isNull() && ref.tag())
        title = QString::fromUtf8(ref.tag()->title().toCString(true)).trimmed();
    if (title.isEmpty())
        title = QFileInfo(path).completeBaseName();
    m_titles.insert(path, CachedTitle{modified, title});
    return title;
}

QList<MediaItem> FolderMusicLibrary::songs() const
{
    QList<MediaItem> items;
    const QString root = folder();
    if (!root.isEmpty() && QFileInfo(root).isDir()) {
        // Symbolic links are not followed, so a link back up the tree cannot loop.
        QDirIterator it(root, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!isSongFile(path))
                continue;
            const QFileInfo info = it.fileInfo();
            MediaItem item;
            item.path = info.absoluteFilePath();
            item.persistentId = persistentIdForPath(item.path);
            item.title = titleOf(item.path, info.lastModified());
            items.append(item);
        }
    }
    std::sort(items.begin(), items.end(), [](const MediaItem& a, const MediaItem& b) {
        const int byTitle = a.title.compare(b.title, Qt::CaseInsensitive);
        return byTitle != 0 ? byTitle < 0 : a.path < b.path;
    });
    m_lastScan = items;
    m_scanned = true;
    return items;
}

MediaItem FolderMusicLibrary::songWithPersistentId(quint64 id) const
{
    if (id == 0)
        return MediaItem();
    if (!m_scanned)
        songs();
    for (const MediaItem& item : std::as_const(m_lastScan)) {
        if (item.persistentId == id)
            return QFileInfo::exists(item.path) ? item : MediaItem();
    }
    return MediaItem();
}
