/*
 * Checks how UserDatabase creates its schema, saves achievements and derives the next target from
 * them. The fixture only names a file in the test's home, so each test decides whether that file
 * is missing, empty, junk or a proper database. Rows go in through insertAchievement(), and
 * query() reads them back with plain SQLite calls, apart from the code under test. Several tests
 * end by checking that no connection is left open, also after failures.
 */
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <sqlite3.h>

namespace {

// One result as text, with the date as yyyy-MM-dd and the time as HH:mm; addRows() parses exactly
// these forms.
struct Row
{
    QString date;
    QString time;
    int achieved;
};

class UserDatabaseTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        path = home() + QStringLiteral("/UserData.sql");
    }

    // Needs the schema to exist, because saving doesn't create it. Rows are inserted in the order
    // given, which the target test uses to separate insertion order from time order.
    void addRows(int exerciseId, const QList<Row>& rows)
    {
        for (const Row& row : rows) {
            const QDateTime moment(QDate::fromString(row.date, QStringLiteral("yyyy-MM-dd")),
                                   QTime::fromString(row.time, QStringLiteral("HH:mm")));
            ASSERT_TRUE(UserDatabase::insertAchievement(path, exerciseId, moment, row.achieved));
        }
    }

    // Returns one text per row with the columns joined by "|"; a NULL column appears as empty
    // text. A query that can't be prepared gives an empty list, so a comparison with expected rows
    // fails instead of crashing.
    QStringList query(const QString& sql)
    {
        QStringList out;
        sqlite3* db = nullptr;
        // Read-only mode keeps this helper from creating a missing file or changing what a test
        // has stored.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList cols;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                out << cols.join(QLatin1Char('|'));
            }
        }
        sqlite3_finalize(st);
        // SQLite can hand out a handle even when opening fails, so it is closed in every case,
        // after its statement is finalized.
        sqlite3_close(db);
        return out;
    }

    QString path;
};

TEST_F(UserDatabaseTest, SchemaIsCreatedOnceAndKeepsRows)
{
    ASSERT_TRUE(UserDatabase::ensureSchema(path));
    EXPECT_EQ(
        query(QStringLiteral("select name from sqlite_master where type='index' and tbl_name='Achievement'")),
        QStringList{QStringLiteral("AchievementByExerciseDateTime")});
    addRows(4, {{QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 10}});
    ASSERT_TRUE(UserDatabase::ensureSchema(path)); // second launch
    EXPECT_EQ(query(QStringLiteral("select ExerciseId, Achieved from Achievement")),
              QStringList{QStringLiteral("4|10")});
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(UserDatabaseTest, FileWithoutTableGetsItSoSavesAreKept)
{
    // A plain open by an early reader leaves an empty file behind.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_close(db);
    ASSERT_TRUE(QFile::exists(path));
    // 10 is the target used when no result can be read.
    EXPECT_EQ(UserDatabase::exerciseTarget(path, 1), 10); // the statement fails to prepare
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
    ASSERT_TRUE(UserDatabase::ensureSchema(path));
    addRows(1, {{QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 12}});
    EXPECT_EQ(UserDatabase::exerciseTarget(path, 1), 12);
}

TEST_F(UserDatabaseTest, FileThatIsNoDatabaseIsLeftAlone)
{
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The exact bytes are kept so that the end of the test can prove the file wasn't overwritten,
    // truncated or turned into a database.
    const QByteArray bytes("this is not a database, but it is the user's file\n");
    junk.write(bytes);
    junk.close();

    EXPECT_FALSE(UserDatabase::ensureSchema(path));
    EXPECT_FALSE(UserDatabase::insertAchievement(path, 1, QDateTime(QDate(2024, 3, 3), QTime(9, 5)), 15));
    EXPECT_EQ(UserDatabase::exerciseTarget(path, 1), 10);
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    EXPECT_EQ(junk.readAll(), bytes);
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(UserDatabaseTest, ReadersAndSaveNeverCreateTheFile)
{
    // A missing file gives the default target, while a save into it reports failure.
    EXPECT_EQ(UserDatabase::exerciseTarget(path, 1), 10);
    EXPECT_FALSE(UserDatabase::insertAchievement(path, 1, QDateTime(QDate(2024, 3, 3), QTime(9, 5)), 15));
    EXPECT_FALSE(QFile::exists(path));
}

// The name is shown in the trace when a case fails, and the rows are listed in insertion order.
struct TargetCase
{
    const char* name;
    QList<Row> rows;
    int expected;
};

TEST_F(UserDatabaseTest, TargetIsTheTruncatedAverageOfTheThreeLatestResults)
{
    const QList<TargetCase> cases = {
        {"none", {}, 10},
        {"one", {{QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 7}}, 7},
        {"truncated",
         {{QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 10},
          {QStringLiteral("2024-01-01"), QStringLiteral("18:00"), 14},
          {QStringLiteral("2024-01-02"), QStringLiteral("08:00"), 20}},
         14},
        // The latest three are 14, 20 and 30, not the earliest days' 10, 14 and 20.
        {"latest",
         {{QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 10},
          {QStringLiteral("2024-01-01"), QStringLiteral("18:00"), 14},
          {QStringLiteral("2024-01-02"), QStringLiteral("08:00"), 20},
          {QStringLiteral("2024-02-01"), QStringLiteral("08:00"), 30}},
         21},
        // Inserted out of order: the order of the moments counts, not of the rows.
        {"moments",
         {{QStringLiteral("2024-05-01"), QStringLiteral("07:00"), 40},
          {QStringLiteral("2024-01-01"), QStringLiteral("08:00"), 1},
          {QStringLiteral("2024-05-01"), QStringLiteral("06:00"), 20},
          {QStringLiteral("2024-04-30"), QStringLiteral("23:59"), 30}},
         30},
    };
    // All cases share one database, so each gets its own exercise id, from 100 up, and never sees
    // the rows of another case.
    int exerciseId = 100;
    ASSERT_TRUE(UserDatabase::ensureSchema(path));
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        addRows(exerciseId, c.rows);
        // This 99 is dated later than every other row, so it would change the target if results
        // weren't filtered by exercise.
        addRows(exerciseId + 1000,
                {{QStringLiteral("2030-01-01"), QStringLiteral("08:00"), 99}}); // another exercise
        EXPECT_EQ(UserDatabase::exerciseTarget(path, exerciseId), c.expected);
        ++exerciseId;
    }
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(UserDatabaseTest, SaveStoresFixedFormatTextsWhateverTheLocale)
{
    ASSERT_TRUE(UserDatabase::ensureSchema(path));
    // Holds the current default locale so that it can be put back for later tests.
    const QLocale saved;
    // This locale normally writes numbers with Arabic-Indic digits, so a text formatted by locale
    // would not match the expected one.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QDateTime moment(QDate(2024, 3, 3), QTime(9, 5, 42));
    // A failed expectation doesn't leave the test, so the default locale is restored below in
    // either case.
    EXPECT_TRUE(UserDatabase::insertAchievement(path, 3, moment, 15));
    EXPECT_TRUE(UserDatabase::insertAchievement(path, 3, moment, 16)); // same minute: a second row
    QLocale::setDefault(saved);
    // The 42 seconds are dropped, so both rows read 09:05. They stay two rows because the row id
    // tells them apart, not the moment.
    EXPECT_EQ(
        query(QStringLiteral(
            "select AchievementId, ExerciseId, ExerciseDate, ExerciseTime, Achieved from Achievement")),
        (QStringList{QStringLiteral("1|3|2024-03-03|09:05|15"), QStringLiteral("2|3|2024-03-03|09:05|16")}));
}

} // namespace
