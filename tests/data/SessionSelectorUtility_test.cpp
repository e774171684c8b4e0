/*
 * Checks the lists behind the session screen: sessions per gender, exercise names, targets with
 * units, completion marks and tile colours. The fixture gives each test its own app context, a
 * small exercise database and an empty user database, and the paths are set before either file is
 * written. Most tests read the small plan; the last one switches to the database in the app's
 * resources to check the full plan. Targets join both databases, as names come from the exercise
 * file and numbers from saved achievements.
 */
#include "data/SessionSelectorUtility.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"
#include "tests/support/FakeAppContext.h"
#include "tests/support/SmallExerciseDb.h"
#include "tests/support/TestEnvironment.h"

namespace {

class SessionListsTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        app = std::make_unique<FakeAppContext>();
        DatabasePaths::setExerciseDatabase(home() + QStringLiteral("/Exercise.sql"));
        DatabasePaths::setUserDatabase(home() + QStringLiteral("/UserData.sql"));
        // Creates the achievement table, which the targets test needs in order to save a result.
        ASSERT_TRUE(UserDatabase::ensureSchema(app->userDataDBPath()));
        ASSERT_TRUE(db.write(app->databasePath()));
    }
    SmallExerciseDb db;
    std::unique_ptr<FakeAppContext> app;
};

TEST_F(SessionListsTest, GenderPicksTheTable)
{
    const QMap<QString, QString> male = SessionSelectorUtility::getSessionInfos(1);
    EXPECT_EQ(male.keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(male.value(QStringLiteral("2")), QStringLiteral("2,3,4,5,6,7"));
    // Only 2 selects the female table; 0 and the unexpected 5 give the same sessions as 1.
    for (int gender : {0, 1, 5})
        EXPECT_EQ(SessionSelectorUtility::getSessionInfos(gender), male) << gender;
    const QMap<QString, QString> female = SessionSelectorUtility::getSessionInfos(2);
    EXPECT_EQ(female.size(), 2);
    EXPECT_EQ(female.value(QStringLiteral("2")), QStringLiteral("7,6,5,4,3,2"));
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(SessionListsTest, ADuplicatedSessionIdKeepsTheLaterRow)
{
    // Both rows carry session id 1. The result is keyed by that id, so one entry remains, and it
    // holds the exercises of the second row.
    db.sessions = {QStringLiteral("(1,1,1,1,1,1,1,0)"), QStringLiteral("(1,2,2,2,2,2,2,0)")};
    // The fixture has already written the default sessions, so the file has to be written again
    // for the changed rows to count.
    ASSERT_TRUE(db.write(app->databasePath()));
    EXPECT_EQ(SessionSelectorUtility::getSessionInfos(1).value(QStringLiteral("1")),
              QStringLiteral("2,2,2,2,2,2"));
}

TEST_F(SessionListsTest, NamesAndTargetsWithUnits)
{
    const QMap<QString, QString> names = SessionSelectorUtility::getExerciseInfos();
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(names.value(QStringLiteral("3")), QStringLiteral("Bicycle"));
    // A single saved result is its own average, so the target of exercise 3 becomes 18.
    ASSERT_TRUE(UserDatabase::insertAchievement(app->userDataDBPath(), 3,
                                                QDateTime(QDate(2024, 1, 1), QTime(8, 0)), 18));
    const QMap<QString, QString> targets = SessionSelectorUtility::getTargetInfos(names);
    EXPECT_EQ(targets.keys(), names.keys());
    EXPECT_EQ(targets.value(QStringLiteral("3")), QStringLiteral("18 reps"));
    // Exercise 0 has no saved result and gets the default of 10. Its unit is seconds, while
    // exercise 3 counts reps.
    EXPECT_EQ(targets.value(QStringLiteral("0")), QStringLiteral("10 seconds"));
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(SessionListsTest, UnreadableDatabaseGivesEmptyDictionaries)
{
    DatabasePaths::setExerciseDatabase(home() + QStringLiteral("/missing.sql"));
    EXPECT_TRUE(SessionSelectorUtility::getSessionInfos(1).isEmpty());
    EXPECT_TRUE(SessionSelectorUtility::getExerciseInfos().isEmpty());
    // An empty name list passes through as an empty target list.
    EXPECT_TRUE(SessionSelectorUtility::getTargetInfos(SessionSelectorUtility::getExerciseInfos()).isEmpty());
}

TEST_F(SessionListsTest, CompletionMarkNeedsEveryResultAboveZeroAndStays)
{
    struct Case
    {
        QList<ST_SessionResult> results;
        bool marked;
    };
    // One result of 0 or below is enough to withhold the mark, and a 1 in the same place allows
    // it. An empty list has no such result, so it counts as completed.
    const QList<Case> cases = {
        {{{1, 12}, {2, 10}, {3, 0}, {4, 8}, {5, 15}, {6, 9}}, false},
        {{{1, 12}, {2, 10}, {3, 1}, {4, 8}, {5, 15}, {6, 9}}, true},
        {{}, true},
        {{{1, -2}}, false},
    };
    // Each case gets its own session number, from 1 to 4, so a mark set by one case can't decide
    // another.
    int session = 1;
    for (const Case& c : cases) {
        SessionSelectorUtility::markSessionCompleted(session, c.results);
        EXPECT_EQ(SessionSelectorUtility::isSessionCompleted(session), c.marked) << session;
        ++session;
    }
    // Pins the key and text under which the mark is stored, since marks already saved are found
    // only by that spelling.
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("COMPLETED_SESSION_2")), QStringLiteral("YES"));
    // Session 2 was marked by the second case; a later run with a 0 must not take the mark away.
    SessionSelectorUtility::markSessionCompleted(2, {{1, 0}});
    EXPECT_TRUE(SessionSelectorUtility::isSessionCompleted(2));
    // 1, 12 and 21 are keys of their own.
    SessionSelectorUtility::markSessionCompleted(12, {});
    EXPECT_FALSE(SessionSelectorUtility::isSessionCompleted(21));
    EXPECT_TRUE(SessionSelectorUtility::isSessionCompleted(12));
}

TEST_F(SessionListsTest, TileColoursAreTheNamedColours)
{
    EXPECT_EQ(SessionSelectorUtility::getSelectedBgColor(), Bundle::main().color(QStringLiteral("Yellow")));
    EXPECT_EQ(SessionSelectorUtility::getUnSelectedBgColor(),
              Bundle::main().color(QStringLiteral("YellowLight")));
    // Two invalid colours would compare equal above, so this makes sure the colour was really
    // found.
    EXPECT_TRUE(SessionSelectorUtility::getSelectedBgColor().isValid());
}

TEST_F(SessionListsTest, TheRealPlanHasThirtySessionsPerGender)
{
    // Replaces the small database from the fixture for this test.
    DatabasePaths::setExerciseDatabase(Utility::getResourseDatabasePath());
    for (int gender : {1, 2}) {
        const QMap<QString, QString> sessions = SessionSelectorUtility::getSessionInfos(gender);
        EXPECT_EQ(sessions.size(), 30);
        // Every number from 1 to 30 has to be present. A missing one gives an empty text, which
        // splits into one part instead of six.
        for (int n = 1; n <= 30; ++n)
            EXPECT_EQ(sessions.value(QString::number(n)).split(QLatin1Char(',')).size(), 6) << n;
    }
}

} // namespace
