/*
 * Checks the figures derived from a user's stored results for one exercise, along with date
 * formatting and the percentage of improvement. store() writes rows straight into the user
 * database, read() gathers the seven statistics through their separate getters, and
 * expectStatistics() compares them with the wanted values. The tests share two global settings,
 * the user database path and the default QLocale; SetUp sets both for each test, and TearDown puts
 * the earlier locale back.
 */
#include "data/DatabasePaths.h"
#include "data/ExerciseResultUtility.h"
#include "data/SqliteDatabase.h"
#include "data/UserDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>
#include <sqlite3.h>

namespace {

// One row for the Achievement table, with the fields in the order in which store() binds them to
// placeholders 1 to 4. Date and time are plain text, so a case can hold a malformed value.
struct Result
{
    int exerciseId;
    std::optional<QString> date; // none: NULL
    QString time;
    int achieved;
};

// The seven answers for one exercise, all as display text. The cases and read() fill it by
// position, so a change to the field order has to be made in both.
struct Statistics
{
    QString date, first, last, min, max, avg, total;
};

class ExerciseResultUtilityTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The default locale is global to the process, so it is kept before being replaced. The
        // expected dates contain English month names such as "Mar", which would vary with the
        // machine's own locale.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        DatabasePaths::setUserDatabase(home() + QStringLiteral("/UserData.sql"));
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        TestEnvironment::TearDown();
    }

    // Rows written as they stand (NULL dates and malformed texts included), bypassing the Save path.
    void store(const QList<Result>& results)
    {
        // The schema is created even when there are no results, so the "no results" case reads an
        // existing table without rows, unlike the missing file tested further down.
        ASSERT_TRUE(UserDatabase::ensureSchema(DatabasePaths::userDatabase()));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePaths::userDatabase().toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO Achievement VALUES (NULL, ?, ?, ?, ?)", -1, &st, nullptr),
            SQLITE_OK);
        for (const Result& r : results) {
            sqlite3_bind_int(st, 1, r.exerciseId);
            // The byte arrays live for one pass of the loop, while bindings survive sqlite3_reset;
            // SQLITE_TRANSIENT therefore has SQLite keep its own copy. For a missing date the
            // empty text made here is not used, and NULL is bound instead.
            const QByteArray date = r.date.value_or(QString()).toUtf8();
            if (r.date)
                sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, 2);
            const QByteArray time = r.time.toUtf8();
            sqlite3_bind_text(st, 3, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, r.achieved);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            // Resetting allows the next step but keeps the bound values. Each pass binds all four
            // again, NULL included, so no row takes over the date of the row before it.
            sqlite3_reset(st);
        }
        // The statement has to go before the connection: sqlite3_close refuses to close while a
        // statement is still open.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    static Statistics read(int exerciseId)
    {
        return {ExerciseResultUtility::getLastCompletedDate(exerciseId),
                ExerciseResultUtility::getFirstCompletedReps(exerciseId),
                ExerciseResultUtility::getLastCompletedReps(exerciseId),
                ExerciseResultUtility::getMinimumReps(exerciseId),
                ExerciseResultUtility::getMaximumReps(exerciseId),
                ExerciseResultUtility::getAverageReps(exerciseId),
                ExerciseResultUtility::getTotalReps(exerciseId)};
    }

    // Uses EXPECT throughout, so one run reports each field that differs; the name tells which
    // case it belongs to.
    static void expectStatistics(const Statistics& got, const Statistics& want, const char* name)
    {
        EXPECT_EQ(got.date, want.date) << name;
        EXPECT_EQ(got.first, want.first) << name;
        EXPECT_EQ(got.last, want.last) << name;
        EXPECT_EQ(got.min, want.min) << name;
        EXPECT_EQ(got.max, want.max) << name;
        EXPECT_EQ(got.avg, want.avg) << name;
        EXPECT_EQ(got.total, want.total) << name;
    }
    // What the getters give when there is nothing to compute from, whether the rows, the table,
    // the file or the path is missing: an empty date and "0" for the counts.
    const Statistics fallbacks{QStringLiteral(""),  QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0")};

private:
    QLocale m_locale;
};

// Decodes as UTF-8 because some literals are not ASCII, such as "März" and the Arabic digits
// below.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

TEST_F(ExerciseResultUtilityTest, StatisticsOfStoredResults)
{
    struct Case
    {
        const char* name;
        QList<Result> results;
        int exerciseId;
        Statistics want;
    };
    // In "three results" the order by date and time is 10, 12, 11, so the first is 10, the last 11
    // and the total 33, with an average of 33 / 3 = 11. Averages drop the fraction: 21 / 2 gives
    // "10", and 5 and 0 give 5 / 2 = "2". A date that cannot be read leaves only the date text
    // empty; its repetitions still count in the other six values.
    const QList<Case> cases{
        {"no results", {}, 4, fallbacks},
        {"one result",
         {{4, s("2024-03-05"), s("08:00"), 12}},
         4,
         {s("05 Mar 2024"), s("12"), s("12"), s("12"), s("12"), s("12"), s("12")}},
        // Stored out of order: the statements order by date, then time.
        {"three results",
         {{4, s("2024-01-02"), s("09:30"), 11},
          {4, s("2024-01-01"), s("08:00"), 10},
          {4, s("2024-01-02"), s("07:00"), 12}},
         4,
         {s("02 Jan 2024"), s("10"), s("11"), s("10"), s("12"), s("11"), s("33")}},
        {"average cut toward zero",
         {{4, s("2024-01-01"), s("08:00"), 10}, {4, s("2024-01-02"), s("08:00"), 11}},
         4,
         {s("02 Jan 2024"), s("10"), s("11"), s("10"), s("11"), s("10"), s("21")}},
        {"malformed date",
         {{4, s("2024/01/05"), s("08:00"), 9}},
         4,
         {s(""), s("9"), s("9"), s("9"), s("9"), s("9"), s("9")}},
        // NULL sorts first: it is the earliest and never the latest date.
        {"NULL date and a zero count",
         {{4, std::nullopt, s("08:00"), 5}, {4, s("2024-02-01"), s("08:00"), 0}},
         4,
         {s("01 Feb 2024"), s("5"), s("0"), s("0"), s("5"), s("2"), s("5")}},
        {"only a NULL date",
         {{4, std::nullopt, s("08:00"), 7}},
         4,
         {s(""), s("7"), s("7"), s("7"), s("7"), s("7"), s("7")}},
        {"ids never mix",
         {{3, s("2024-05-01"), s("08:00"), 50},
          {4, s("2024-01-01"), s("08:00"), 10},
          {5, s("2024-06-01"), s("08:00"), 1},
          {40, s("2024-07-01"), s("08:00"), 2}},
         4,
         {s("01 Jan 2024"), s("10"), s("10"), s("10"), s("10"), s("10"), s("10")}},
        {"an id without rows among others", {{3, s("2024-05-01"), s("08:00"), 50}}, 4, fallbacks},
    };
    for (const Case& c : cases) {
        // Starts each case from a new file, because store() only adds rows and those of the case
        // before would be counted too.
        QFile::remove(DatabasePaths::userDatabase());
        store(c.results);
        expectStatistics(read(c.exerciseId), c.want, c.name);
        EXPECT_EQ(SqliteDatabase::openConnections(), 0) << c.name;
    }
}

TEST_F(ExerciseResultUtilityTest, UnreadableDatabasesGiveTheFallbacks)
{
    const QString path = DatabasePaths::userDatabase();
    // Missing: read-only, so it stays missing.
    expectStatistics(read(1), fallbacks, "missing");
    EXPECT_FALSE(QFileInfo::exists(path));

    // The text is read back after the statistics calls to show that a file which is no database is
    // left exactly as it was.
    const QByteArray junk("this is not a database, just text that happens to be here\n");
    writeFile(QStringLiteral("UserData.sql"), junk);
    expectStatistics(read(1), fallbacks, "not a database");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
    file.close();

    QFile::remove(path);
    // This file opens as a real database, so the failure comes only from the missing Achievement
    // table.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE Other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    expectStatistics(read(1), fallbacks, "no Achievement table");

    // The empty path stays set when this test ends; SetUp gives the next test its own path again.
    DatabasePaths::setUserDatabase(QString());
    expectStatistics(read(1), fallbacks, "no path");
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(ExerciseResultUtilityTest, StoredDatesAreReadInLatinDigitsAndShownInTheUsersLanguage)
{
    EXPECT_EQ(ExerciseResultUtility::getFormattedDate(s("2024-03-05")), s("05 Mar 2024"));
    // Near misses of yyyy-MM-dd: month and day without padding, a day that February 2024 does not
    // have, the display format itself, a trailing space, and digits that are not Latin. Each gives
    // an empty text rather than a guessed date.
    for (const char* bad :
         {"", "2024-3-5", "2024-02-30", "05 Mar 2024", "2024-03-05 ", "٢٠٢٤-٠٣-٠٥", "yyyy-MM-dd"})
        EXPECT_EQ(ExerciseResultUtility::getFormattedDate(s(bad)), s("")) << bad;

    // A user whose locale writes other digits still sees every stored date, in their own language.
    for (const QLocale& user :
         {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran),
          QLocale(QLocale::German, QLocale::Germany)}) {
        // The expected text is built from the user's locale directly, so the check holds whatever
        // digits and month names Qt has for that language.
        QLocale::setDefault(user);
        const QString shown = ExerciseResultUtility::getFormattedDate(s("2024-03-05"));
        EXPECT_EQ(shown, user.toString(QDate(2024, 3, 5), s("dd MMM yyyy"))) << user.name().toStdString();
        EXPECT_FALSE(shown.isEmpty()) << user.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Goes through a stored row this time, so the date read from the database is also shown to
    // follow the German default.
    store({{2, s("2024-03-05"), s("08:00"), 3}});
    EXPECT_EQ(ExerciseResultUtility::getLastCompletedDate(2), s("05 März 2024"));
}

TEST_F(ExerciseResultUtilityTest, PercentImprovementFromFirstToLatest)
{
    struct Case
    {
        const char* first;
        const char* last;
        const char* want;
    };
    // The change is divided by the first value and shown with one decimal: 10 to 12 is 2 / 10,
    // "20.0", and 3 to 4 is 1 / 3, "33.3". A first value of zero or below gives "0.0" whatever the
    // last one is, which also avoids a division by zero.
    for (const Case& c : {Case{"10", "12", "20.0"}, Case{"12", "9", "-25.0"}, Case{"3", "4", "33.3"},
                          Case{"0", "0", "0.0"}, Case{"0", "7", "0.0"}, Case{"-4", "7", "0.0"},
                          Case{"1", "99", "9800.0"}, Case{"12", "12", "0.0"}, Case{"3", "2", "-33.3"}})
        EXPECT_EQ(ExerciseResultUtility::getPercentImprovement(s(c.first), s(c.last)), s(c.want))
            << c.first << " -> " << c.last;

    // The decimal point stays a point in every language: the value is shown as computed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ExerciseResultUtility::getPercentImprovement(s("3"), s("4")), s("33.3"));
}

} // namespace
