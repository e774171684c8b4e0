/*
 * Checks when the preparation given with the user database path runs: not when the path is set,
 * but at the first request for the path or the first explicit prepare call, and then only once.
 * The path and the pending preparation are shared state that no object holds, so each test sets
 * its own path before using it.
 */
#include "data/DatabasePaths.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

namespace {

using DatabasePathsTest = TestEnvironment;

TEST_F(DatabasePathsTest, ThePreparationRunsOnceOnFirstUseOfThePath)
{
    QStringList prepared;
    DatabasePaths::setUserDatabase(QStringLiteral("/data/UserData.sql"),
                                   [&prepared](const QString& path) { prepared.append(path); });
    EXPECT_TRUE(prepared.isEmpty()); // setting the path touches nothing
    EXPECT_EQ(DatabasePaths::userDatabase(), QStringLiteral("/data/UserData.sql"));
    EXPECT_EQ(DatabasePaths::userDatabase(), QStringLiteral("/data/UserData.sql"));
    DatabasePaths::prepareUserDatabase();
    EXPECT_EQ(prepared, QStringList{QStringLiteral("/data/UserData.sql")});
}

TEST_F(DatabasePathsTest, APreparationAskingForThePathDoesNotRunItselfAgain)
{
    int runs = 0;
    QString seen;
    DatabasePaths::setUserDatabase(QStringLiteral("/data/UserData.sql"), [&](const QString&) {
        // The nested call must return the path at once; starting the preparation again from here
        // would recurse without end.
        ++runs;
        seen = DatabasePaths::userDatabase();
    });
    DatabasePaths::prepareUserDatabase();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, QStringLiteral("/data/UserData.sql"));
}

// A path set again, or the paths reset, drop a preparation that has not run: it was for the old path.
TEST_F(DatabasePathsTest, ANewPathOrAResetDropsThePendingPreparation)
{
    const std::function<void()> replacements[] = {
        [] { DatabasePaths::setUserDatabase(QStringLiteral("/other/UserData.sql")); },
        [] { DatabasePaths::reset(); },
    };
    // The reset comes last in the list, so both paths are empty for the checks after the loop.
    for (const auto& replace : replacements) {
        int runs = 0;
        DatabasePaths::setUserDatabase(QStringLiteral("/data/UserData.sql"),
                                       [&runs](const QString&) { ++runs; });
        replace();
        DatabasePaths::userDatabase();
        DatabasePaths::prepareUserDatabase();
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(DatabasePaths::userDatabase(), QString());
    EXPECT_EQ(DatabasePaths::exerciseDatabase(), QString());
}

} // namespace
