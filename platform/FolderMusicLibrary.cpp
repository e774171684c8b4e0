/*
 * Serves the song list from memory while a thread per scan brings it up to date with the folder.
 * loadCache() fills the lists once, on first need; reload() starts a Job whose thread works on
 * copies and posts back, and deliver() joins that thread and swaps the new lists in. One job runs
 * at a time: a reload() during a scan sets m_again, and deliver() then starts another. The members
 * have no lock and belong to the main thread; the worker shares only the Job and the tag module.
 */
#include "platform/FolderMusicLibrary.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/TagModule.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStandardPaths>
#include <thread>
#include <utility>

// One scan. The library, the thread's function and the posted delivery each hold a reference, so
// it outlives whichever of them ends first. The completions are touched on the main thread only,
// and cancel is atomic because it is set while the thread runs.
struct FolderMusicLibrary::Job
{
    std::thread thread;
    std::atomic_bool cancel{false};
    QList<std::function<void()>> completions;
    QMutex mutex; // guards what follows, written by the thread
    bool finished = false;
    MusicScan::Result result;
    bool cacheSaved = true;
};

FolderMusicLibrary::FolderMusicLibrary(const QString& folder, const QString& cacheFile,
                                       std::shared_ptr<TagModule> tags)
    : m_folder(folder), m_cacheFile(cacheFile), m_tags(std::move(tags))
{
    if (!m_tags)
        m_tags = std::make_shared<TagModule>(TagModule::defaultFolders());
}

FolderMusicLibrary::~FolderMusicLibrary()
{
    if (m_job) {
        // The flag goes first so that the scan can stop early. The join cannot be left out:
        // destroying a std::thread that is still joinable terminates the program.
        m_job->cancel = true;
        if (m_job->thread.joinable())
            m_job->thread.join();
    }
}

QString FolderMusicLibrary::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    const QString fromEnv = qEnvironmentVariable("XDG_MUSIC_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

QString FolderMusicLibrary::cacheFile() const
{
    if (m_cacheFile.isEmpty())
        m_cacheFile = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                      QLatin1Char('/') + Bundle::main().bundleIdentifier() +
                      QStringLiteral("/music-library.cache");
    return m_cacheFile;
}

quint64 FolderMusicLibrary::persistentIdForPath(const QString& path)
{
    return MusicScan::persistentIdForPath(path);
}

bool FolderMusicLibrary::isSongFile(const QString& path)
{
    return MusicScan::isSongFileName(QFileInfo(path).fileName().toUtf8());
}

MusicLibrary::Authorization FolderMusicLibrary::authorizationStatus() const
{
    // No dialog on the desktop: the folder itself says whether its songs can be read.
    const QFileInfo info(folder());
    // On a folder, read permission lists the names and execute permission lets the files in it be
    // opened; songs need both.
    return info.isDir() && info.isReadable() && info.isExecutable() ? Authorization::Authorized
                                                                    : Authorization::Denied;
}

void FolderMusicLibrary::requestAuthorization(std::function<void(Authorization)> completion)
{
    const Authorization status = authorizationStatus();
    if (completion)
        RunLoop::main().schedule(0, [completion = std::move(completion), status] { completion(status); });
}

void FolderMusicLibrary::setSongs(QList<MediaItem> songs) const
{
    // The index holds positions in this very list, so the two are replaced together. If two songs
    // share an id, the later one is found.
    m_songs = std::move(songs);
    m_index.clear();
    m_index.reserve(m_songs.size());
    for (int i = 0; i < m_songs.size(); ++i)
        m_index.insert(m_songs[i].persistentId, i);
}

void FolderMusicLibrary::loadCache() const
{
    if (m_cacheLoaded)
        return;
    // Set before reading, so a cache that fails is not tried again in this run.
    m_cacheLoaded = true;
    QString problem;
    m_entries = MusicScan::readCache(cacheFile(), folder(), &problem);
    // The flag is raised only if there is a problem. deliver() uses the same flag, so after this
    // message a failed write is not logged.
    if (!problem.isEmpty() && !std::exchange(m_cacheTroubleSaid, true))
        Log::write(QStringLiteral("Music library cache '%1' not used (%2): every song is read again")
                       .arg(cacheFile(), problem));
    QList<MediaItem> songs;
    songs.reserve(m_entries.size());
    for (const MusicScan::Entry& entry : std::as_const(m_entries)) {
        // Entries that are not audio stay in m_entries for the next scan but are not offered as
        // songs.
        if (entry.audio)
            songs.append(entry.item);
    }
    setSongs(std::move(songs));
}

QList<MediaItem> FolderMusicLibrary::songs() const
{
    loadCache();
    return m_songs;
}

MediaItem FolderMusicLibrary::songWithPersistentId(quint64 id) const
{
    // No file has the id 0, so this saves loading the cache.
    if (id == 0)
        return MediaItem();
    loadCache();
    const auto known = m_index.constFind(id);
    if (known != m_index.constEnd()) {
        const MediaItem& item = m_songs.at(known.value());
        // The file may have been deleted since the list was made; its song then counts as unknown.
        return QFileInfo::exists(item.path) ? item : MediaItem();
    }
    // After a finished scan the index is complete, so an id it lacks is not searched for on disk.
    if (m_scanned)
        return MediaItem();
    // The cache lacks it (gone, or never written): find the file by name alone, then read only it.
    if (!m_listing)
        m_listing = std::make_unique<QHash<quint64, QString>>(MusicScan::list(folder()));
    // The listing is made once and kept until a scan is delivered. The song read here is not added
    // to m_songs, so asking again reads the file again.
    const QString path = m_listing->value(id);
    return path.isEmpty() ? MediaItem() : MusicScan::read(path, m_tags.get());
}

void FolderMusicLibrary::reload(std::function<void()> completion)
{
    if (completion)
        m_completions.append(std::move(completion));
    // A completion added during a scan waits for the follow-up one: the running job took its own
    // list in start().
    if (m_job) {
        m_again = true; // the files may have changed after the running scan passed them
        return;
    }
    // The job exists before the signal goes out, so a slot sees isLoading() true and a reload()
    // from it joins instead of starting a second thread.
    start();
    Q_EMIT loadingChanged(true);
}

void FolderMusicLibrary::start()
{
    // Must come before m_entries is copied below, or the scan would start from nothing. It also
    // keeps a later songs() call from loading the old cache over the scan's result.
    loadCache();
    auto job = std::make_shared<Job>();
    job->completions = std::exchange(m_completions, {});
    m_job = job;
    QPointer<FolderMusicLibrary> self(this);
    // The captures are evaluated here on the main thread, so the worker never touches the
    // library's members.
    job->thread = std::thread(
        [job, self, folder = folder(), cacheFile = cacheFile(), previous = m_entries, tags = m_tags] {
            MusicScan::Result result = MusicScan::run(folder, previous, tags.get(), &job->cancel);
            // A cancelled or unchanged scan writes nothing and counts as saved, so that deliver()
            // reports no trouble.
            const bool saved = result.cancelled || !result.changed ||
                               MusicScan::writeCache(cacheFile, folder, result.entries);
            {
                QMutexLocker lock(&job->mutex);
                job->result = std::move(result);
                job->cacheSaved = saved;
                job->finished = true;
            }
            // waitForReload() may have delivered this job already, or a later one may be running;
            // the comparison with m_job makes this call do nothing then.
            dispatchMain([job, self] {
                if (self && self->m_job == job)
                    self->deliver(job);
            });
        });
}

void FolderMusicLibrary::deliver(const std::shared_ptr<Job>& job)
{
    if (job->thread.joinable())
        job->thread.join();
    // Cleared before the signals below, so isLoading() agrees with loadingChanged(false).
    m_job.reset();
    MusicScan::Result result;
    bool saved = true;
    {
        QMutexLocker lock(&job->mutex);
        result = std::move(job->result);
        saved = job->cacheSaved;
    }
    const bool again = std::exchange(m_again, false);
    // A cancelled result leaves the old songs in place; the signals and completions below still go
    // out.
    if (!result.cancelled) {
        m_scanned = true;
        m_listing.reset();
        m_entries = std::move(result.entries);
        m_lastTagReads = result.tagReads;
        setSongs(std::move(result.items));
        const QString summary = MusicScan::skipSummary(folder(), result);
        // A summary equal to the last scan's is not logged again.
        if (summary != m_lastSummary && !summary.isEmpty())
            Log::write(summary);
        m_lastSummary = summary;
        if (!saved && !std::exchange(m_cacheTroubleSaid, true))
            Log::write(QStringLiteral("Music library cache '%1' could not be written").arg(cacheFile()));
    }
    // The next scan starts before anyone hears of this one, so a reload() they make joins it.
    if (again)
        start();
    else
        Q_EMIT loadingChanged(false);
    // When a follow-up scan has started, loadingChanged(false) was not sent, so listeners see one
    // unbroken loading period, with the songs updated in between.
    Q_EMIT songsChanged();
    for (const auto& completion : std::as_const(job->completions))
        completion();
}

void FolderMusicLibrary::waitForReload()
{
    // A loop, because deliver() starts another scan if reload() was called during this one.
    while (m_job) {
        // A copy is needed: deliver() takes a reference and resets m_job, so passing m_job itself
        // would leave it with a null job.
        const std::shared_ptr<Job> job = m_job;
        if (job->thread.joinable())
            job->thread.join();
        deliver(job);
    }
}
