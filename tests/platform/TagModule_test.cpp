/*
 * Writes small song files into the test's home directory and reads their title, artist and length
 * back through a module loaded at run time. The fixture's reader searches the directory a macro
 * names, while the last test searches one without the module. Three results are told apart: tags
 * read, a file that is not audio, and no reader at all.
 */
#include "platform/Log.h"
#include "platform/TagModule.h"
#include "tests/support/SongFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

namespace {

class TagModuleTest : public TestEnvironment
{
protected:
    TagModule module{{QStringLiteral(MIDLINE_TEST_MODULE_DIR)}};
};

TEST_F(TagModuleTest, ReadsTitleArtistAndLengthOfEachKind)
{
    struct Case
    {
        const char* name;
        QString title;
        QString artist;
        int milliseconds;
    };
    const Case cases[] = {
        {"tagged.wav", QStringLiteral("Ärger im Paradies"), QStringLiteral("Die Ärzte"), 2000},
        {"tagged.mp3", QStringLiteral("Core Burn"), QStringLiteral("The Planks"), 3000},
        {"untagged.mp3", QString(), QString(), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home() + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(SongFiles::write(path, c.title, c.artist, c.milliseconds));
        SongTags tags;
        // Stops the test on failure, since the tags checked below mean something only after a
        // successful read.
        ASSERT_EQ(module.read(QFile::encodeName(path), &tags), TagModule::Result::Read);
        EXPECT_EQ(tags.title, c.title);
        EXPECT_EQ(tags.artist, c.artist);
        // The length may be off by 60 ms either way: for 3000, anything from 2940 to 3060 passes.
        EXPECT_NEAR(double(tags.durationMs), c.milliseconds, 60.0);
    }
}

TEST_F(TagModuleTest, WhatIsNotAudioSaysSo)
{
    // The explicit lengths, 4 here and 16 for the cut header below, keep the zero bytes, at which
    // a plain C string would end.
    const QByteArray noise = QByteArray(4000, '\x5A') + QByteArray("\xFF\x00\xFF\x00", 4);
    for (const auto& [name, bytes] : {std::pair{"noise.mp3", noise}, std::pair{"empty.ogg", QByteArray()},
                                      std::pair{"text.flac", QByteArray("just some words\n")},
                                      std::pair{"cut.wav", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16)}}) {
        SCOPED_TRACE(name);
        SongTags tags;
        EXPECT_EQ(module.read(QFile::encodeName(writeFile(QLatin1String(name), bytes)), &tags),
                  TagModule::Result::NotAudio);
    }
    SongTags tags;
    EXPECT_EQ(module.read(QFile::encodeName(home() + QStringLiteral("/missing.mp3")), &tags),
              TagModule::Result::NotAudio);
}

TEST_F(TagModuleTest, WithoutTheModuleNothingIsReadAndTheLogSaysSoOnce)
{
    TagModule missing({home()});
    const QString path = home() + QStringLiteral("/a.wav");
    ASSERT_TRUE(SongFiles::write(path, QStringLiteral("A"), QString()));
    Log::Capture capture;
    SongTags tags;
    EXPECT_EQ(missing.read(QFile::encodeName(path), &tags), TagModule::Result::NoReader);
    EXPECT_EQ(missing.read(QFile::encodeName(path), &tags), TagModule::Result::NoReader);
    EXPECT_FALSE(missing.load());
    // Two reads and a load have failed by now, yet one line is logged. The assertion also guards
    // the index below.
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines()[0].contains(TagModule::fileName()));
}

} // namespace
