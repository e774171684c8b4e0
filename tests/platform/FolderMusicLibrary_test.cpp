#include "platform/FolderMusicLibrary.h"
#include "platform/Preferences.h"
#include "tests/support/TestEnvironment.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSet>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

namespace {

// A short silent 8 kHz mono WAV.
void writeWav(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray samples(800, '\0');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
}

void setTitle(const QString& path, const QString& title)
{
    TagLib::RIFF::WAV::File file(QFile::encodeName(path).constData());
    ASSERT_TRUE(file.isValid());
    file.tag()->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
    ASSERT_TRUE(file.save());
}

class MusicLibraryTest : public TestEnvironment
{
protected:
    QString music() const { return home() + QStringLiteral("/Music"); }
    static QStringList titles(const QList<MediaItem>& items)
    {
        QStringList list;
        for (const MediaItem& item : items)
            list << item.title;
        return list;
    }
};

TEST_F(MusicLibraryTest, SongsAreTheAudioFilesOfTheMusicFolder)
{
    writeWav(music() + QStringLiteral("/a-side.wav"));
    writeWav(music() + QStringLiteral("/Album/tagged.wav"));
    setTitle(music() + QStringLiteral("/Album/tagged.wav"), QStringLiteral("Ärger im Paradies"));
    QFile notes(music() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    FolderMusicLibrary library;
    EXPECT_EQ(library.folder(), music());
    const QList<MediaItem> songs = library.songs();
    // Sorted by title: a tag's title, else the file's name.
    EXPECT_EQ(titles(songs), (QStringList{QStringLiteral("a-side"), QStringLiteral("Ärger im Paradies")}));
    EXPECT_EQ(songs[1].path, music() + QStringLiteral("/Album/tagged.wav"));
}

TEST_F(MusicLibraryTest, PersistentIdsAreStableAcrossScansAndDifferPerPath)
{
    writeWav(music() + QStringLiteral("/one.wav"));
    writeWav(music() + QStringLiteral("/two.wav"));
    const QList<MediaItem> first = FolderMusicLibrary().songs();
    const QList<MediaItem> second = FolderMusicLibrary().songs();
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_NE(first[0].persistentId, 0u);
    EXPECT_NE(first[0].persistentId, first[1].persistentId);
    EXPECT_EQ(first[0].persistentId, second[0].persistentId);
    EXPECT_EQ(first[1].persistentId, second[1].persistentId);
    EXPECT_EQ(first[0].persistentId, FolderMusicLibrary::persistentIdForPath(first[0].path));

    FolderMusicLibrary library;
    EXPECT_EQ(library.songWithPersistentId(first[1].persistentId).path, first[1].path);
    EXPECT_EQ(library.songWithPersistentId(12345).persistentId, 0u);
    EXPECT_EQ(library.songWithPersistentId(0).persistentId, 0u);
}

TEST_F(MusicLibraryTest, AMissingFolderHasNoSongs)
{
    EXPECT_FALSE(QFileInfo::exists(music()));
    FolderMusicLibrary library;
    EXPECT_TRUE(library.songs().isEmpty());
    EXPECT_EQ(library.songWithPersistentId(1).persistentId, 0u);
    EXPECT_TRUE(FolderMusicLibrary(home() + QStringLiteral("/nowhere")).songs().isEmpty());
}

TEST_F(MusicLibraryTest, AuthorizationIsAskedOnceAndRemembered)
{
    FolderMusicLibrary library;
    EXPECT_EQ(library.authorizationStatus(), MusicLibrary::Authorization::NotDetermined);
    MusicLibrary::Authorization answer = MusicLibrary::Authorization::Denied;
    library.requestAuthorization([&](MusicLibrary::Authorization a) { answer = a; });
    EXPECT_EQ(answer, MusicLibrary::Authorization::Authorized);
    Preferences::standard().synchronize();
    Preferences::standard().setFile(preferencesFile());
    EXPECT_EQ(FolderMusicLibrary().authorizationStatus(), MusicLibrary::Authorization::Authorized);
}

} // namespace
