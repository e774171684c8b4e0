/*
 * Exercises the shared Preferences object against a real INI file at the path preferencesFile()
 * gives. setFile chooses the file, setters change values that can be read back at once, and
 * synchronize, the event loop or the end of a hold brings them to disk. Tests therefore call
 * reopen when a value must come back from the text, and onDisk when they need to see what was
 * really written. Other cases cover leftovers beside the file, defaults, values written by hand
 * and damaged content.
 */
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <limits>

namespace {

class PreferencesTest : public TestEnvironment
{
protected:
    Preferences& prefs() { return Preferences::standard(); }
    // Writes, flushes and reopens the file, so values come back through the INI text.
    void reopen()
    {
        // The order matters: changes must be on disk before the file is opened again, or the test
        // would see only what was written earlier.
        prefs().synchronize();
        prefs().setFile(preferencesFile());
    }
    void writeFile(const QByteArray& bytes)
    {
        prefs().setFile(QString()); // let go of the file first
        QDir().mkpath(QFileInfo(preferencesFile()).path());
        QFile file(preferencesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    }
};

TEST_F(PreferencesTest, UsesTheFileInTheUsersConfigFolder)
{
    // A null path makes Preferences fall back to its default file, which the next line expects to
    // be preferencesFile().
    prefs().setFile(QString());
    EXPECT_EQ(prefs().file(), preferencesFile());
    prefs().setInteger(QStringLiteral("StartSession"), 3);
    prefs().synchronize();
    EXPECT_TRUE(QFileInfo::exists(preferencesFile()));
}

// A process killed while writing leaves its copy and its lock beside the file.
TEST_F(PreferencesTest, LeftoversOfAnUnfinishedWriteGoAtTheFirstUse)
{
    writeFile("[General]\nStartSession=5\n");
    const QDir folder = QFileInfo(preferencesFile()).dir();
    auto put = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // As old as a leftover from an earlier run is.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // ReadWrite, unlike WriteOnly, keeps the bytes just written, and the time can be set only
        // while the file is open. It is put one hour back.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    };
    // Removal must go by the exact form of the name. A different ending such as .bak, another base
    // name, or more text after the six characters is enough for a file to be kept.
    put(QStringLiteral("Midline.ini.JIUKFb"), "[General]\nStartSession=");
    put(QStringLiteral("Midline.ini.a1B2c3"), "");
    // The lock of a process that no longer runs.
    put(QStringLiteral("Midline.ini.lock"),
        "999999999\nmidline\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Not ours to remove.
    put(QStringLiteral("Midline.ini.bak"), "x");
    put(QStringLiteral("Other.ini.JIUKFb"), "x");
    put(QStringLiteral("Midline.ini.JIUKFb.old"), "x");

    prefs().setFile(preferencesFile());
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("StartSession")), 5);
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    // The sort goes by character code, so capitals come before small letters and .JIUKFb.old
    // stands before .bak.
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("Midline.ini"), QStringLiteral("Midline.ini.JIUKFb.old"),
                                 QStringLiteral("Midline.ini.bak"), QStringLiteral("Other.ini.JIUKFb")}));
}

TEST_F(PreferencesTest, ACopyBeingWrittenByARunningProcessStays)
{
    writeFile("[General]\nStartSession=5\n");
    const QDir folder = QFileInfo(preferencesFile()).dir();
    // This process plays the live writer: the lock stays held until the end of the test, and the
    // value must be readable all the same. tryLock(0) does not wait.
    QLockFile writing(preferencesFile() + QStringLiteral(".lock")); // held by a live writer
    ASSERT_TRUE(writing.tryLock(0));
    QFile copy(folder.filePath(QStringLiteral("Midline.ini.Qw3rty")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    prefs().setFile(preferencesFile());
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("StartSession")), 5);
    EXPECT_TRUE(copy.exists());
}

// The INI text on disk (a QSettings of the same process would see unflushed values).
QString onDisk(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a null string, so a contains check on it is false.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST_F(PreferencesTest, HeldWritesAreReadableAndReachTheFileInOneFlushAtTheRelease)
{
    prefs().setFile(preferencesFile());
    prefs().setInteger(QStringLiteral("StartSession"), 1);
    prefs().synchronize();
    prefs().holdSynchronize();
    prefs().setInteger(QStringLiteral("StartSession"), 4);
    prefs().setString(QStringLiteral("Flag"), QStringLiteral("YES"));
    // Under the hold this must not write: the file still says 1 below, while the getter already
    // gives 4.
    prefs().synchronize();
    prefs().remove(QStringLiteral("Missing"));
    QCoreApplication::processEvents(); // QSettings' own flush would run here
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("StartSession")), 4);
    // The line break in the search text ends the number, so StartSession=10 would not match.
    EXPECT_TRUE(onDisk(preferencesFile()).contains(QStringLiteral("StartSession=1\n")));
    EXPECT_FALSE(onDisk(preferencesFile()).contains(QStringLiteral("Flag")));

    prefs().releaseSynchronize();
    EXPECT_TRUE(onDisk(preferencesFile()).contains(QStringLiteral("StartSession=4\n")));
    EXPECT_TRUE(onDisk(preferencesFile()).contains(QStringLiteral("Flag=YES\n")));
    // Released, writes flush as before.
    prefs().setInteger(QStringLiteral("StartSession"), 6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(onDisk(preferencesFile()).contains(QStringLiteral("StartSession=6\n")));
}

TEST_F(PreferencesTest, AHoldWithoutWritesLeavesNoFile)
{
    prefs().setFile(preferencesFile());
    prefs().holdSynchronize();
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("StartSession")), 0);
    prefs().synchronize();
    prefs().releaseSynchronize();
    // One release more than there were holds; it must not create the file either.
    prefs().releaseSynchronize();
    EXPECT_FALSE(QFileInfo::exists(preferencesFile()));
}

TEST_F(PreferencesTest, AbsentKeysGiveTheDefaults)
{
    const QString key = QStringLiteral("Never Written");
    EXPECT_FALSE(prefs().contains(key));
    EXPECT_FALSE(prefs().value(key).isValid());
    // The typed getters give 0, false, a null string or an empty list for an absent key. A stored
    // 0 or false reads the same, so only contains tells the two apart.
    EXPECT_EQ(prefs().integerForKey(key), 0);
    EXPECT_FALSE(prefs().boolForKey(key));
    EXPECT_TRUE(prefs().stringForKey(key).isNull());
    EXPECT_TRUE(prefs().uint64ListForKey(key).isEmpty());
}

TEST_F(PreferencesTest, EveryKindRoundTripsThroughTheFile)
{
    // The largest unsigned 64-bit value neither fits a signed integer nor survives a double, so it
    // catches a conversion through either.
    const quint64 big = std::numeric_limits<quint64>::max();
    prefs().setInteger(QStringLiteral("Level"), -7);
    prefs().setBool(QStringLiteral("Male"), true);
    prefs().setBool(QStringLiteral("Shuffle"), false);
    prefs().setString(QStringLiteral("Flag"), QStringLiteral("YES"));
    prefs().setString(QStringLiteral("Empty"), QString(QLatin1String("")));
    // These characters mean something in INI text: QSettings would read an unquoted comma as a
    // list separator.
    prefs().setString(QStringLiteral("Commas"), QStringLiteral("a, b; c = d"));
    prefs().setString(QStringLiteral("Accents"), QStringLiteral("Übung ✓"));
    prefs().setUint64List(QStringLiteral("Songs"), {1, 42, big});
    prefs().setUint64List(QStringLiteral("One Song"), {9});
    prefs().setUint64List(QStringLiteral("No Songs"), {});
    reopen();

    EXPECT_EQ(prefs().integerForKey(QStringLiteral("Level")), -7);
    EXPECT_TRUE(prefs().boolForKey(QStringLiteral("Male")));
    EXPECT_TRUE(prefs().contains(QStringLiteral("Shuffle")));
    EXPECT_FALSE(prefs().boolForKey(QStringLiteral("Shuffle")));
    // A stored bool also reads as an integer, 1 for true, even after the trip through text.
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("Male")), 1);
    EXPECT_EQ(prefs().stringForKey(QStringLiteral("Flag")), QStringLiteral("YES"));
    EXPECT_TRUE(prefs().contains(QStringLiteral("Empty")));
    EXPECT_FALSE(prefs().stringForKey(QStringLiteral("Empty")).isNull());
    EXPECT_TRUE(prefs().stringForKey(QStringLiteral("Empty")).isEmpty());
    EXPECT_EQ(prefs().stringForKey(QStringLiteral("Commas")), QStringLiteral("a, b; c = d"));
    EXPECT_EQ(prefs().stringForKey(QStringLiteral("Accents")), QStringLiteral("Übung ✓"));
    EXPECT_EQ(prefs().uint64ListForKey(QStringLiteral("Songs")), (QList<quint64>{1, 42, big}));
    EXPECT_EQ(prefs().uint64ListForKey(QStringLiteral("One Song")), QList<quint64>{9});
    EXPECT_TRUE(prefs().uint64ListForKey(QStringLiteral("No Songs")).isEmpty());
}

TEST_F(PreferencesTest, KeysWithSpacesAndPercentSignsRoundTrip)
{
    // The values 1 to 5 all differ, so two keys that collapsed into one name in the file would
    // show. The %d is part of the key as it stands; nothing fills it in.
    const QStringList keys{QStringLiteral("Music On"), QStringLiteral("COMPLETED_SESSION_%d"),
                           QStringLiteral("100% done"), QStringLiteral("a=b"), QStringLiteral("[x]")};
    for (int i = 0; i < keys.size(); ++i)
        prefs().setInteger(keys[i], i + 1);
    reopen();
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(prefs().integerForKey(keys[i]), i + 1) << keys[i].toStdString();
}

TEST_F(PreferencesTest, ConversionsOfTextsWrittenByHand)
{
    // Plain Qt conversions would not do: QString::toInt gives 0 for 2.5, where 2 is expected, and
    // QVariant::toBool takes the text abc as true, where false is expected.
    writeFile("[General]\nnum=12\nword=abc\nyes=true\none=1\nzero=0\nreal=2.5\n");
    prefs().setFile(preferencesFile());
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("num")), 12);
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("word")), 0);
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("real")), 2);
    EXPECT_TRUE(prefs().boolForKey(QStringLiteral("yes")));
    EXPECT_TRUE(prefs().boolForKey(QStringLiteral("one")));
    EXPECT_FALSE(prefs().boolForKey(QStringLiteral("zero")));
    EXPECT_FALSE(prefs().boolForKey(QStringLiteral("word")));
}

TEST_F(PreferencesTest, RemoveForgetsAKey)
{
    prefs().setString(QStringLiteral("Flag"), QStringLiteral("YES"));
    prefs().remove(QStringLiteral("Flag"));
    EXPECT_FALSE(prefs().contains(QStringLiteral("Flag")));
    // The key must be gone from the file too, not only from memory.
    reopen();
    EXPECT_FALSE(prefs().contains(QStringLiteral("Flag")));
}

TEST_F(PreferencesTest, AnUnreadableFileStartsEmptyWithOneLogLineAndIsKeptUntilAWrite)
{
    const QByteArray garbage("[General\n\x01\x02=\"unterminated\n\\x\nkey=1\n");
    writeFile(garbage);
    Log::Capture capture;
    prefs().setFile(preferencesFile());
    // The line key=1 is well formed by itself, yet nothing of the damaged file is taken over.
    EXPECT_FALSE(prefs().contains(QStringLiteral("key")));
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("key")), 0);
    EXPECT_EQ(capture.lines().size(), 1);

    prefs().synchronize();
    QFile file(preferencesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
    file.close();

    prefs().setInteger(QStringLiteral("StartSession"), 4);
    reopen();
    EXPECT_EQ(prefs().integerForKey(QStringLiteral("StartSession")), 4);
    // Still one line: the write replaced the damaged content, so opening the file again has
    // nothing to report.
    EXPECT_EQ(capture.lines().size(), 1);
}

} // namespace

namespace {

TEST_F(PreferencesTest, AnUnchangedValueDoesNotRewriteTheFile)
{
    Preferences& prefs = Preferences::standard();
    prefs.setInteger(QStringLiteral("StartSession"), 4);
    prefs.setUint64List(QStringLiteral("Selected Songs"), {1, 2});
    prefs.synchronize();
    // With the file gone, its return would show a write. Setting the same values again must leave
    // it missing, so they have to be compared with what is in memory; changing 4 to 5 must bring
    // it back.
    ASSERT_TRUE(QFile::remove(preferencesFile()));

    prefs.setInteger(QStringLiteral("StartSession"), 4);
    prefs.setUint64List(QStringLiteral("Selected Songs"), {1, 2});
    prefs.synchronize();
    EXPECT_FALSE(QFile::exists(preferencesFile()));

    prefs.setInteger(QStringLiteral("StartSession"), 5);
    prefs.synchronize();
    ASSERT_TRUE(QFile::exists(preferencesFile()));
    Preferences::standard().setFile(preferencesFile());
    EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("StartSession")), 5);
}

} // namespace
