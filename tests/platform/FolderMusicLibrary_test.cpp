/*
 * Runs FolderMusicLibrary on real sound files in a music folder below the test's home, and checks
 * its scans, its cache file and its look-ups by id. A test usually writes files with song(), makes
 * a library with library() and reads the sorted list through scan(). The count from lastTagReads()
 * shows how much work the cache saved. Libraries made in one test share a cache file, so a second
 * one plays the program's next start.
 */
#include "platform/FolderMusicLibrary.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/TagModule.h"
#include "tests/support/SongFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

class FolderMusicLibraryTest : public TestEnvironment
{
protected:
    QString music() const { return home() + QStringLiteral("/Music"); }
    QString cache() const { return home() + QStringLiteral("/.cache/midline/music-library.cache"); }
    QString path(const char* relative) const
    {
        return music() + QLatin1Char('/') + QString::fromUtf8(relative);
    }

    // The empty folder name makes the library fall back on the Music folder in the home, which the
    // first test checks. Without a reader of its own, a test gets the shared one in tags.
    std::unique_ptr<FolderMusicLibrary> library(std::shared_ptr<TagModule> reader = nullptr)
    {
        return std::make_unique<FolderMusicLibrary>(QString(), cache(), reader ? reader : tags);
    }
    // reload() only starts the work; waitForReload() blocks until the result has been handed over,
    // so songs() is current without a pass of the run loop.
    static QList<MediaItem> scan(FolderMusicLibrary& lib)
    {
        lib.reload();
        lib.waitForReload();
        return lib.songs();
    }
    // A failed ASSERT here leaves only this helper; the test itself goes on with the failure
    // recorded.
    void song(const char* relative, const QString& title = QString(), const QString& artist = QString(),
              int milliseconds = 1000)
    {
        ASSERT_TRUE(SongFiles::write(path(relative), title, artist, milliseconds)) << relative;
    }
    // One string per song keeps expected lists short: "ABBA / Zebra" with an artist, "Track 2"
    // without.
    static QStringList listed(const QList<MediaItem>& items)
    {
        QStringList list;
        for (const MediaItem& item : items)
            list << (item.artist.isEmpty() ? item.title : item.artist + QStringLiteral(" / ") + item.title);
        return list;
    }
    static QList<quint64> ids(const QList<MediaItem>& items)
    {
        QList<quint64> list;
        for (const MediaItem& item : items)
            list << item.persistentId;
        return list;
    }
    // A change the time stamp shows even when the size stays the same.
    static void touchLater(const QString& file)
    {
        // 2000000000 seconds after the epoch falls in 2033, so the stamp differs from the one the
        // file got when it was written.
        struct timeval times[2] = {{2000000000, 0}, {2000000000, 0}};
        ASSERT_EQ(utimes(QFile::encodeName(file).constData(), times), 0);
    }

    std::shared_ptr<TagModule> tags =
        std::make_shared<TagModule>(QStringList{QStringLiteral(MIDLINE_TEST_MODULE_DIR)});
};

TEST_F(FolderMusicLibraryTest, ListsTheSongsOfTheFolderByArtistThenTitle)
{
    // "ABBA" and "abba" must sort as one artist. By character codes the lower-case one would come
    // after "Zappa", and "Track 10" would come before "Track 2".
    song("Pop/zebra.mp3", QStringLiteral("Zebra"), QStringLiteral("ABBA"), 3000);
    song("Pop/mamma.wav", QStringLiteral("Mamma Mia"), QStringLiteral("abba"));
    song("x.mp3", QStringLiteral("Another"), QStringLiteral("Zappa"));
    song("Loose/Track 10.wav");
    song("Loose/Track 2.wav");
    song(".hidden.mp3", QStringLiteral("Hidden"), QStringLiteral("ABBA"));
    writeFile(QStringLiteral("Music/cover.jpg"), "\xFF\xD8\xFF");
    writeFile(QStringLiteral("Music/notes.txt"), "liner notes");

    auto lib = library();
    EXPECT_EQ(lib->folder(), music());
    EXPECT_EQ(FolderMusicLibrary().cacheFile(),
              home() + QStringLiteral("/.cache/org.midline.Midline/music-library.cache"));
    const QList<MediaItem> songs = scan(*lib);
    // Artists without regard to case; numbers in titles by value; songs without an artist last,
    // titled by their file names.
    EXPECT_EQ(listed(songs), (QStringList{QStringLiteral("abba / Mamma Mia"), QStringLiteral("ABBA / Zebra"),
                                          QStringLiteral("Zappa / Another"), QStringLiteral("Track 2"),
                                          QStringLiteral("Track 10")}));
    EXPECT_EQ(songs[1].path, path("Pop/zebra.mp3"));
    // An MP3 is made of whole frames, so its length need not come to exactly 3000 ms.
    EXPECT_NEAR(double(songs[1].durationMs), 3000, 60);
    EXPECT_EQ(songs[1].persistentId, FolderMusicLibrary::persistentIdForPath(path("Pop/zebra.mp3")));
    // Five songs, five reads: the hidden file, the picture and the text file are not opened for
    // tags.
    EXPECT_EQ(lib->lastTagReads(), 5);
}

TEST_F(FolderMusicLibraryTest, AScanRunsOffTheMainThreadAndHandsItsResultOverThere)
{
    song("one.wav", QStringLiteral("One"));
    auto lib = library();
    // Both signals and the completion write to this one list, so the comparison below checks their
    // order as well as their number.
    QStringList events;
    QObject::connect(lib.get(), &MusicLibrary::loadingChanged, lib.get(), [&](bool loading) {
        events << (loading ? QStringLiteral("loading") : QStringLiteral("loaded"));
    });
    // Reads songs() inside the handler, which shows that the new list is already in place when the
    // signal comes.
    QObject::connect(lib.get(), &MusicLibrary::songsChanged, lib.get(),
                     [&] { events << QStringLiteral("songs %1").arg(lib->songs().size()); });
    lib->reload([&] { events << QStringLiteral("done"); });
    // Nothing reaches the main thread before its run loop takes the hand-over.
    EXPECT_TRUE(lib->isLoading());
    EXPECT_TRUE(lib->songs().isEmpty());
    EXPECT_EQ(events, QStringList{QStringLiteral("loading")});
    // The hand-over happens inside this call, on the calling thread, so the events are complete
    // before the run loop has had a pass.
    lib->waitForReload();
    EXPECT_FALSE(lib->isLoading());
    EXPECT_EQ(events, (QStringList{QStringLiteral("loading"), QStringLiteral("loaded"),
                                   QStringLiteral("songs 1"), QStringLiteral("done")}));
    RunLoop::main().runPending(); // the thread's own hand-over comes late and changes nothing
    EXPECT_EQ(events.size(), 4);
}

TEST_F(FolderMusicLibraryTest, AReloadDuringAScanLooksAgainAfterIt)
{
    song("one.wav", QStringLiteral("One"));
    auto lib = library();
    int first = 0;
    int second = 0;
    int changes = 0;
    QObject::connect(lib.get(), &MusicLibrary::songsChanged, lib.get(), [&] { ++changes; });
    lib->reload([&] { ++first; });
    song("two.wav", QStringLiteral("Two")); // possibly after the running scan passed the folder
    lib->reload([&] { ++second; });
    lib->waitForReload();
    // Each completion runs exactly once. Two changes show that the second request got a look of
    // its own and was not answered from the scan already under way, which may have missed two.wav.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(listed(lib->songs()), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
}

TEST_F(FolderMusicLibraryTest, GoingAwayDuringAScanStopsIt)
{
    // Enough files that the scan is unlikely to be over when the library is destroyed at the end
    // of the block below.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(SongFiles::write(music() + QStringLiteral("/s%1.mp3").arg(i),
                                     QStringLiteral("S%1").arg(i), QString()));
    int handed = 0;
    {
        auto lib = library();
        lib->reload([&] { ++handed; });
    }
    // Runs whatever the scan may have posted before it stopped; the completion must not be called
    // for a library that is gone.
    RunLoop::main().runPending();
    EXPECT_EQ(handed, 0);
}

TEST_F(FolderMusicLibraryTest, ARescanReadsOnlyTheFilesThatChanged)
{
    song("keep.wav", QStringLiteral("Keep"), QStringLiteral("A"));
    song("retag.wav", QStringLiteral("Old title"), QStringLiteral("B"));
    song("touch.wav", QStringLiteral("Touched"), QStringLiteral("C"));
    song("remove.wav", QStringLiteral("Removed"), QStringLiteral("D"));
    auto lib = library();
    const QList<MediaItem> before = scan(*lib);
    ASSERT_EQ(lib->lastTagReads(), 4);

    // The files are as the last scan left them, so the list comes back the same without opening
    // one of them.
    EXPECT_EQ(scan(*lib), before);
    EXPECT_EQ(lib->lastTagReads(), 0);

    // The next start shows the kept list at once and reads nothing on its first look.
    auto restarted = library();
    EXPECT_EQ(restarted->songs(), before);
    EXPECT_EQ(scan(*restarted), before);
    EXPECT_EQ(restarted->lastTagReads(), 0);

    // The new title has nine characters like the old one, so the rescan cannot count on a
    // different file size to notice the change.
    song("retag.wav", QStringLiteral("New title"), QStringLiteral("B"));
    touchLater(path("touch.wav"));
    ASSERT_TRUE(QFile::remove(path("remove.wav")));
    song("added.wav", QStringLiteral("Added"), QStringLiteral("E"));
    const QList<MediaItem> after = scan(*restarted);
    // The three are retag.wav, touch.wav and added.wav. An unchanged song comes from the kept
    // list, and a removed one needs no read.
    EXPECT_EQ(restarted->lastTagReads(), 3);
    EXPECT_EQ(listed(after), (QStringList{QStringLiteral("A / Keep"), QStringLiteral("B / New title"),
                                          QStringLiteral("C / Touched"), QStringLiteral("E / Added")}));
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1].persistentId, before[1].persistentId); // same file, same id
}

TEST_F(FolderMusicLibraryTest, PersistentIdsStayAndLookUpsCheckTheFile)
{
    song("one.wav", QStringLiteral("One"));
    song("Album/two.mp3", QStringLiteral("Two"));
    auto lib = library();
    const QList<MediaItem> first = scan(*lib);
    ASSERT_EQ(first.size(), 2);
    EXPECT_NE(first[0].persistentId, first[1].persistentId);
    for (const MediaItem& item : first)
        EXPECT_EQ(item.persistentId, FolderMusicLibrary::persistentIdForPath(item.path));
    // Ids come from the path, so they survive a rescan and, on the next line, a new library that
    // has only loaded the cache.
    EXPECT_EQ(ids(scan(*lib)), ids(first));
    EXPECT_EQ(ids(library()->songs()), ids(first));

    EXPECT_EQ(lib->songWithPersistentId(first[1].persistentId).title, QStringLiteral("Two"));
    // An item with id 0 stands for "not found", so asking for 0 must find nothing as well.
    EXPECT_EQ(lib->songWithPersistentId(12345).persistentId, 0u);
    EXPECT_EQ(lib->songWithPersistentId(0).persistentId, 0u);
    // A song deleted since the last look is gone before the next one.
    ASSERT_TRUE(QFile::remove(path("Album/two.mp3")));
    // The library's list still holds the song, so the look-up has to check the file itself. The
    // new library on the next line faces the same with a list loaded from the cache.
    EXPECT_EQ(lib->songWithPersistentId(first[1].persistentId).persistentId, 0u);
    EXPECT_EQ(library()->songWithPersistentId(first[1].persistentId).persistentId, 0u);
}

TEST_F(FolderMusicLibraryTest, ASongTheCacheLacksIsFoundWithoutAScan)
{
    song("early.wav", QStringLiteral("Early"));
    // A library made only for this scan; it leaves behind a cache that knows early.wav and nothing
    // else.
    scan(*library());
    song("Later/late.mp3", QStringLiteral("Late"), QStringLiteral("Band"), 2000);
    // Worked out from the path alone, before any library has seen the file.
    const quint64 id = FolderMusicLibrary::persistentIdForPath(path("Later/late.mp3"));
    for (const bool withCache : {true, false}) {
        SCOPED_TRACE(withCache ? "cache older than the folder" : "no cache");
        if (!withCache) {
            ASSERT_TRUE(QFile::remove(cache()));
        }
        auto lib = library();
        const MediaItem found = lib->songWithPersistentId(id);
        EXPECT_EQ(found.title, QStringLiteral("Late"));
        EXPECT_EQ(found.artist, QStringLiteral("Band"));
        EXPECT_EQ(found.path, path("Later/late.mp3"));
        // The song was found within the look-up itself, with no reload left running.
        EXPECT_FALSE(lib->isLoading());
    }
}

TEST_F(FolderMusicLibraryTest, FilesThatAreNoSongsAreSkippedWithOneLogLine)
{
    song("good.mp3", QStringLiteral("Good"));
    writeFile(QStringLiteral("Music/noise.mp3"), QByteArray(5000, '\x5A'));
    writeFile(QStringLiteral("Music/words.flac"), "not a song at all");
    writeFile(QStringLiteral("Music/empty.ogg"), QByteArray());
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.mp3")).constData(), 0644), 0); // reading it would block
    ASSERT_EQ(symlink("nowhere.mp3", QFile::encodeName(path("dangling.mp3")).constData()), 0);
    // A link back to the music folder itself; a scan that followed it would go round in circles.
    ASSERT_EQ(symlink(QFile::encodeName(music()).constData(), QFile::encodeName(path("loop")).constData()),
              0);
    // The single byte E9 is no valid UTF-8, so the name is put together as raw bytes and does not
    // pass through QString.
    ASSERT_TRUE(SongFiles::writeNative(QFile::encodeName(music()) + "/caf\xE9.wav",
                                       QStringLiteral("Latin-1 name"), QString()));
    // The six are noise.mp3, words.flac, empty.ogg, pipe.mp3, dangling.mp3 and the Latin-1 name.
    // For an ordinary user locked.wav makes seven.
    int skipped = 6;      // not the linked folder: it is simply not entered
    if (geteuid() != 0) { // the superuser reads everything
        song("locked.wav", QStringLiteral("Locked"));
        ASSERT_TRUE(QFile::setPermissions(path("locked.wav"), QFileDevice::Permissions()));
        ++skipped;
    }

    Log::Capture capture;
    auto lib = library();
    EXPECT_EQ(listed(scan(*lib)), QStringList{QStringLiteral("Good")});
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines()[0].contains(QStringLiteral("skipped %1").arg(skipped)))
        << capture.lines()[0].toStdString();
    EXPECT_TRUE(capture.lines()[0].contains(QStringLiteral("1 named in another encoding")));

    // Nothing changed: nothing read again, nothing said again.
    EXPECT_EQ(listed(scan(*lib)), QStringList{QStringLiteral("Good")});
    // Files that turned out to be no songs are remembered too; otherwise each scan would open them
    // again.
    EXPECT_EQ(lib->lastTagReads(), 0);
    EXPECT_EQ(capture.lines().size(), 1);
    // Qt cannot name that file, so it would stay behind in the temporary folder.
    unlink((QFile::encodeName(music()) + "/caf\xE9.wav").constData());
}

TEST_F(FolderMusicLibraryTest, ACacheThatCannotBeUsedMeansReadingEverySong)
{
    song("one.wav", QStringLiteral("One"));
    song("two.wav", QStringLiteral("Two"));
    scan(*library());
    QFile kept(cache());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The intact bytes, from which the "cut short" case takes all but the last nine.
    const QByteArray good = kept.readAll();
    kept.close();
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool logged;
    };
    const Case cases[] = {
        {"noise", QByteArray(300, '\x07'), true},
        {"cut short", good.left(good.size() - 9), true},
        {"empty", QByteArray(), true},
    };
    // Each turn ends with a sound cache written by the scan, so the next one has to overwrite it
    // with its own bad bytes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile broken(cache());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(c.bytes);
        broken.close();
        Log::Capture capture;
        auto lib = library();
        // Nothing may be taken from a damaged cache, not even from the intact beginning of the
        // shortened one.
        EXPECT_TRUE(lib->songs().isEmpty());
        EXPECT_EQ(capture.lines().size(), c.logged ? 1 : 0);
        EXPECT_EQ(listed(scan(*lib)), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
        // Both songs are read again because nothing was kept, and that scan replaces the bad
        // cache. The next library therefore reads none.
        EXPECT_EQ(lib->lastTagReads(), 2);
        auto next = library(); // written anew
        scan(*next);
        EXPECT_EQ(next->lastTagReads(), 0);
    }

    // A cache kept for another folder is simply not used.
    FolderMusicLibrary other(home() + QStringLiteral("/Other"), cache(), tags);
    Log::Capture capture;
    EXPECT_TRUE(other.songs().isEmpty());
    EXPECT_TRUE(capture.lines().isEmpty());
}

TEST_F(FolderMusicLibraryTest, ACacheThatCannotBeWrittenIsSaidOnceAndTheSongsStay)
{
    song("one.wav", QStringLiteral("One"));
    ASSERT_TRUE(QDir().mkpath(cache())); // a folder where the file should go
    Log::Capture capture;
    auto lib = library();
    EXPECT_EQ(listed(scan(*lib)), QStringList{QStringLiteral("One")});
    EXPECT_EQ(listed(scan(*lib)), QStringList{QStringLiteral("One")});
    // Two scans have run by now, and a failure that lasts is still reported only once.
    EXPECT_EQ(capture.lines().size(), 1);
}

TEST_F(FolderMusicLibraryTest, WithoutTheTagReaderSongsKeepTheirFileNamesUntilItIsThere)
{
    song("Dance Tune.wav", QStringLiteral("Proper Title"), QStringLiteral("Band"));
    Log::Capture capture;
    // This reader looks for its module in the test's home, where there is none, so no tags can be
    // read.
    auto lib = library(std::make_shared<TagModule>(QStringList{home()}));
    const QList<MediaItem> songs = scan(*lib);
    ASSERT_EQ(songs.size(), 1);
    // The title is the file name without its suffix, and the length stays 0 because nothing could
    // measure it.
    EXPECT_EQ(songs[0].title, QStringLiteral("Dance Tune"));
    EXPECT_EQ(songs[0].durationMs, 0);
    EXPECT_EQ(capture.lines().size(), 1);

    auto withReader = library();
    EXPECT_EQ(listed(scan(*withReader)), QStringList{QStringLiteral("Band / Proper Title")});
    // The file has not changed since the first scan, yet it is read now: an entry made without the
    // tag reader must not pass as up to date.
    EXPECT_EQ(withReader->lastTagReads(), 1);
}

TEST_F(FolderMusicLibraryTest, AccessFollowsTheFolderAndAnswersOnALaterPass)
{
    writeFile(QStringLiteral("a-file"), "not a folder");
    QDir().mkpath(home() + QStringLiteral("/Empty"));
    // Access depends on the path being a folder: an empty one is enough, while a missing path or a
    // plain file is denied.
    struct Case
    {
        QString folder;
        MusicLibrary::Authorization status;
    };
    const Case cases[] = {
        {home() + QStringLiteral("/Empty"), MusicLibrary::Authorization::Authorized},
        {home() + QStringLiteral("/nowhere"), MusicLibrary::Authorization::Denied},
        {home() + QStringLiteral("/a-file"), MusicLibrary::Authorization::Denied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        FolderMusicLibrary lib(c.folder, cache(), tags);
        EXPECT_EQ(lib.authorizationStatus(), c.status);
        QList<MusicLibrary::Authorization> answers;
        lib.requestAuthorization([&](MusicLibrary::Authorization a) { answers << a; });
        // The answer must not come from inside the request, even though the status is known at
        // once; the pass of the run loop below delivers it.
        EXPECT_TRUE(answers.isEmpty());
        RunLoop::main().runPending();
        EXPECT_EQ(answers, QList<MusicLibrary::Authorization>{c.status});
        // A scan of a denied folder still has to finish, with an empty list, or the wait inside
        // scan() would never end.
        EXPECT_TRUE(scan(lib).isEmpty());
        EXPECT_EQ(lib.songWithPersistentId(1).persistentId, 0u);
    }
}

} // namespace
