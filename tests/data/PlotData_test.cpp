/*
 * Checks how PlotData turns stored achievement rows into chart data and how it sizes the chart.
 * The fixture points the user database path at a file in the test's home, store() fills that file
 * through raw SQL, and days() flattens what loadData() returns into strings that compare in one
 * go. The two tests at the end need no rows, as they only feed numbers to the range, interval and
 * width functions.
 */
#include "data/DatabasePaths.h"
#include "data/PlotData.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

class PlotDataTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Only the path is set here and no file is made, so a test that doesn't call store() runs
        // against a database that doesn't exist.
        DatabasePaths::setUserDatabase(home() + QStringLiteral("/UserData.sql"));
    }

    // "(id, date, time, achieved)" rows as SQL values, so NULLs can be stored.
    void store(const QString& values)
    {
        // The table has to exist before the raw insert below. A failed assertion here leaves only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(UserDatabase::ensureSchema(DatabasePaths::userDatabase()));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePaths::userDatabase().toUtf8().constData(), &db), SQLITE_OK);
        const QString sql =
            QStringLiteral(
                "INSERT INTO Achievement (ExerciseId, ExerciseDate, ExerciseTime, Achieved) VALUES ") +
            values;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // Gives one "date=sum" text per day in loaded order, so a single list comparison checks dates,
    // sums and order together.
    static QStringList days(const PlotData::Days& loaded)
    {
        QStringList out;
        for (const QVariantMap& day : loaded.dataForPlot)
            out << day.value(PlotData::kExerciseDateKey).toString() + QLatin1Char('=') +
                       QString::number(day.value(PlotData::kDaySumKey).toInt());
        return out;
    }
};

TEST_F(PlotDataTest, DaySumsInStoredDateOrder)
{
    // Exercise 3 has 12 + 8 = 20 on 10 January, from two rows stored apart. On 4 January it has -3
    // + 2 = -1, so that day is dropped although one of its rows is positive. The 99 belongs to
    // exercise 4 and must not show up among the days of exercise 3.
    store(QStringLiteral("(3,'2024-01-10','08:00',12),(3,'2024-01-02','09:00',5),(3,'2024-01-10','18:00',8),"
                         "(3,'2023-12-31','08:00',1),(4,'2024-01-05','08:00',99),"
                         // Left out: no date, a zero day, a day whose sum is below 1.
                         "(3,NULL,'08:00',40),(3,'2024-01-03','08:00',0),(3,'2024-01-04','08:00',-3),(3,'"
                         "2024-01-04','09:00',2)"));
    const PlotData::Days loaded = PlotData::loadData(3);
    EXPECT_EQ(days(loaded), (QStringList{QStringLiteral("2023-12-31=1"), QStringLiteral("2024-01-02=5"),
                                         QStringLiteral("2024-01-10=20")}));
    EXPECT_EQ(loaded.maxDaySum, 20);
    const QVariantMap first = loaded.dataForPlot.first();
    // QMap returns its keys sorted. The names are spelled out here instead of using the constants,
    // so a change of their text fails the test.
    EXPECT_EQ(first.keys(), (QStringList{QStringLiteral("DaySumKey"), QStringLiteral("ExerciseDateKey")}));
    EXPECT_EQ(first.value(QStringLiteral("DaySumKey")).typeId(), QMetaType::Int);

    EXPECT_EQ(days(PlotData::loadData(4)), QStringList{QStringLiteral("2024-01-05=99")});
    EXPECT_TRUE(PlotData::loadData(5).dataForPlot.isEmpty());
    EXPECT_EQ(PlotData::loadData(5).maxDaySum, 0);
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(PlotDataTest, UnreadableDatabaseGivesNoDays)
{
    const QString path = DatabasePaths::userDatabase();
    EXPECT_TRUE(PlotData::loadData(1).dataForPlot.isEmpty());
    // Loading from a missing file must not create it as a side effect.
    EXPECT_FALSE(QFileInfo::exists(path));
    writeFile(QStringLiteral("UserData.sql"), QByteArray("no database here, only some words of text\n"));
    const PlotData::Days junk = PlotData::loadData(1);
    EXPECT_TRUE(junk.dataForPlot.isEmpty());
    EXPECT_EQ(junk.maxDaySum, 0);
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(PlotDataTest, YRangeAndIntervalFollowTheLargestDay)
{
    struct Case
    {
        int maxDaySum;
        int length;
        int interval;
    };
    // Each length is the next multiple of ten above the maximum, plus 4: 9 gives 10 + 4 = 14,
    // while 10 already gives 20 + 4 = 24. The interval changes from 5 to 10 between 49 and 50.
    for (const Case& c : {Case{0, 14, 5}, Case{7, 14, 5}, Case{9, 14, 5}, Case{10, 24, 5}, Case{49, 54, 5},
                          Case{50, 64, 10}, Case{99, 104, 10}, Case{100, 114, 10}}) {
        EXPECT_EQ(PlotData::yRangeLength(c.maxDaySum), c.length) << c.maxDaySum;
        EXPECT_EQ(PlotData::yMajorInterval(c.maxDaySum), c.interval) << c.maxDaySum;
    }
}

TEST_F(PlotDataTest, ChartWidthGivesEachDayRoomAndFillsTheView)
{
    struct Case
    {
        int frameWidth;
        int days;
        int width;
    };
    // Each day takes 35, so 30 days need 1050 and 2 days need 70. The frame width wins when it is
    // larger, as 1100 does, and it alone counts when there are no days.
    for (const Case& c : {Case{320, 30, 1050}, Case{1100, 30, 1100}, Case{320, 0, 320}, Case{1050, 30, 1050},
                          Case{320, 1, 320}, Case{0, 2, 70}})
        EXPECT_EQ(PlotData::chartWidth(c.frameWidth, c.days), c.width) << c.frameWidth << " " << c.days;
}

} // namespace
