/*
 * Checks that a failed bind returns false and logs one line naming its index, and that bound
 * values reach the table unchanged. One good and one broken statement share a connection, and the
 * good one is stepped only after all bind cases have run.
 */
#include "data/SqliteDatabase.h"
#include "platform/Log.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

namespace {

class SqliteDatabaseTest : public TestEnvironment
{
protected:
    QString path() const { return home() + QStringLiteral("/t.sql"); }
};

TEST_F(SqliteDatabaseTest, ABindThatFailsSaysSoOnce)
{
    SqliteDatabase db(path(), SqliteDatabase::Mode::Create);
    ASSERT_TRUE(db.exec(QStringLiteral("create table t (a integer, b text)")));

    SqliteStatement insert(db, QStringLiteral("insert into t values (?, ?)"));
    // The table doesn't exist, so preparing this statement fails and there is nothing to bind to.
    SqliteStatement broken(db, QStringLiteral("insert into nowhere values (?)"));
    // SQLite counts parameters from 1, so with two placeholders both 3 and 0 are out of range.
    const struct
    {
        SqliteStatement* statement;
        bool text;
        int index;
        bool bound;
        int bindLines;
    } cases[] = {
        {&insert, false, 1, true, 0}, {&insert, true, 2, true, 0},   {&insert, false, 3, false, 1},
        {&insert, true, 0, false, 1}, {&broken, false, 1, false, 0}, // its prepare has said so already
    };
    for (const auto& c : cases) {
        Log::Capture log;
        const bool bound = c.text ? c.statement->bindText(c.index, QStringLiteral("it's"))
                                  : c.statement->bindInt(c.index, 7);
        EXPECT_EQ(bound, c.bound) << c.index;
        int bindLines = 0;
        // Each matching line adds 1. Only lines with this index count, so other log output doesn't
        // disturb the result.
        for (const QString& line : log.lines())
            bindLines += line.startsWith(QStringLiteral("Error binding %1: ").arg(c.index));
        EXPECT_EQ(bindLines, c.bindLines)
            << c.index << " " << log.lines().join(QLatin1Char('|')).toStdString();
    }

    // What was bound is stored as it stands, quote and all.
    ASSERT_TRUE(insert.stepDone());
    SqliteStatement read(db, QStringLiteral("select a, b from t"));
    ASSERT_TRUE(read.step());
    // The value bound at index 1 is intact after the failed attempts at 3 and 0.
    EXPECT_EQ(read.columnInt(0), 7);
    EXPECT_EQ(read.columnText(1), QStringLiteral("it's"));
}

} // namespace
