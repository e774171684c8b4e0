/*
 * Exercises the Utility helpers for stored settings, the news flag, SQLite text columns and
 * database paths. Settings go through the shared preference store, which lets a test point a fresh
 * read at the same file. The fixture asks for a private bundle before each test, because the path
 * test deletes a database from the bundle root.
 */
#include "data/DatabasePaths.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <sqlite3.h>

namespace {

class UtilityTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        privateBundle();
    }
};

TEST_F(UtilityTest, DefaultsAndNews)
{
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("absent")), QStringLiteral(""));
    // QString compares a null string equal to an empty one, so the check above cannot tell them
    // apart and this one is needed.
    EXPECT_FALSE(Utility::getFromDefault(QStringLiteral("absent")).isNull());
    EXPECT_TRUE(Utility::canDisplayNews());
    Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("OVER"));
    EXPECT_FALSE(Utility::canDisplayNews());
    // Written through at once: a fresh store on the same file sees it.
    Preferences::standard().setFile(preferencesFile());
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("NEWS_APP_STATUS3")), QStringLiteral("OVER"));
}

TEST_F(UtilityTest, NewsShowsUntilAnsweredExactly)
{
    struct Case
    {
        const char* stored; // nullptr: the key is absent
        bool shows;
    };
    // Only the exact text OVER stops the news. A different case or a trailing space still counts
    // as unanswered, and so do an empty value and an absent key.
    const Case cases[] = {{nullptr, true}, {"", true},      {"OVER", false}, {"over", true},
                          {"OVER ", true}, {"READY", true}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        if (c.stored)
            Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QString::fromUtf8(c.stored));
        else
            Preferences::standard().remove(QStringLiteral("NEWS_APP_STATUS3"));
        EXPECT_EQ(Utility::canDisplayNews(), c.shows);
    }
}

TEST_F(UtilityTest, TextColumnsAreNeverNull)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* st = nullptr;
    // NULL, plain, broken UTF-8, empty, a real replacement character, one beside broken bytes.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "select NULL, 'Crunch', cast(x'C328' as text), '', cast(x'EFBFBD' as text), "
                                 "cast(x'EFBFBDFF' as text)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // SQL NULL becomes an empty but non-null string.
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 0), QStringLiteral(""));
    EXPECT_FALSE(Utility::Get_SQL_StringField(st, 0).isNull());
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 1), QStringLiteral("Crunch"));
    // C3 opens a two-byte sequence and 28 cannot continue it, so the whole field reads as empty.
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 2), QStringLiteral(""));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 3), QStringLiteral(""));
    // EF BF BD is valid UTF-8 for the replacement character, so finding that character in the
    // decoded text does not prove bad bytes. With FF added the bytes are broken and the field
    // reads as empty.
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 4), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 5), QStringLiteral(""));
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(UtilityTest, Paths)
{
    EXPECT_TRUE(Utility::getUserDataPath().isEmpty());
    DatabasePaths::setUserDatabase(QStringLiteral("/x/UserData.sql"));
    EXPECT_EQ(Utility::getUserDataPath(), QStringLiteral("/x/UserData.sql"));
    EXPECT_EQ(Utility::getResourseDatabasePath(), Bundle::main().root() + QStringLiteral("/Exercise.sql"));
    // The resource path is given only while the file exists, so removing it turns the answer
    // empty.
    QFile::remove(Bundle::main().root() + QStringLiteral("/Exercise.sql"));
    EXPECT_TRUE(Utility::getResourseDatabasePath().isEmpty());
}

} // namespace
