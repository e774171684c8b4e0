/*
 * Exercises the exercise list query against databases placed in a bundle folder under the test's
 * home. The fixture points the main bundle at that folder, so a test writes Exercise.sql there,
 * sets g_iGender, which selects the list, and only then calls getExerciseList. The last test
 * points the bundle at the real resources instead and checks order and images over that data. Two
 * tests also check that no SqliteDatabase connection is left open.
 */
#include "data/ExerciseListUtility.h"
#include "data/Globals.h"
#include "data/SqliteDatabase.h"
#include "platform/Bundle.h"
#include "tests/support/SmallExerciseDb.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

class ExerciseListUtilityTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        root = home() + QStringLiteral("/bundle");
        // The folder has to exist before a database is written: SQLite creates a missing file but
        // not a missing directory.
        QDir().mkpath(root);
        Bundle::main().setRoot(root);
        dbPath = root + QStringLiteral("/Exercise.sql");
    }

    // The small database with list rows of the test's choosing.
    void writeDatabase(const QString& listRows, const QString& femaleRows)
    {
        // An ASSERT that fails returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(SmallExerciseDb().write(dbPath));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &db), SQLITE_OK);
        // An empty argument adds no INSERT, because VALUES without a row is a syntax error. The
        // NULL column test passes no List rows, so its script holds the ListF statement alone.
        const QString sql =
            (listRows.isEmpty() ? QString()
                                : QStringLiteral("INSERT INTO List VALUES ") + listRows + QLatin1Char(';')) +
            (femaleRows.isEmpty()
                 ? QString()
                 : QStringLiteral("INSERT INTO ListF VALUES ") + femaleRows + QLatin1Char(';'));
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }

    static QStringList names(const QList<ExerciseInfo>& list)
    {
        QStringList out;
        // Joining id and name, as in "3:Bicycle", lets one list comparison check ids, names and
        // order together.
        for (const ExerciseInfo& info : list)
            out << QStringLiteral("%1:%2").arg(info.m_iId).arg(info.m_strName);
        return out;
    }

    QString root;
    QString dbPath;
};

TEST_F(ExerciseListUtilityTest, GenderChoosesTheListAndRowsAreSortedByName)
{
    // The ids run against the names: sorted by id, Plank would come before Crunch and Leg Raise
    // before Bicycle.
    writeDatabase(QStringLiteral("(1,'0','m_crunch.png'),(0,'0','m_plank.png'),(7,'0','m_vup.png')"),
                  QStringLiteral("(3,'0','f_bicycle.png'),(2,'1','f_legraise.png'),(6,'0','f_twist.png')"));
    const QStringList female{QStringLiteral("3:Bicycle"), QStringLiteral("2:Leg Raise"),
                             QStringLiteral("6:Russian Twist")};
    struct Case
    {
        int gender;
        QStringList want;
    };
    // No gender chosen yet in this run reads the women's list, as 2 does.
    for (const Case& c :
         {Case{1, {QStringLiteral("1:Crunch"), QStringLiteral("0:Plank"), QStringLiteral("7:V-up")}},
          Case{2, female}, Case{0, female}}) {
        g_iGender = c.gender;
        EXPECT_EQ(names(ExerciseListUtility::getExerciseList()), c.want) << c.gender;
    }
    g_iGender = 2;
    const QList<ExerciseInfo> list = ExerciseListUtility::getExerciseList();
    // Stops the test here on a wrong size, since at(1) below must be in range.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(1).m_strDesc, QStringLiteral("Lift."));
    EXPECT_EQ(list.at(1).m_strLocked, QStringLiteral("1"));
    EXPECT_EQ(list.at(1).m_strImage, QStringLiteral("f_legraise.png"));
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(ExerciseListUtilityTest, IconNamesAndNullColumnsAreKeptAsStored)
{
    writeDatabase(QString(),
                  QStringLiteral("(1,NULL,'  icon crunch.png \n'),(2,'0',NULL),(9,'0','orphan.png')"));
    g_iGender = 2;
    const QList<ExerciseInfo> list = ExerciseListUtility::getExerciseList();
    // Id 9 has no exercise row: the join leaves it out.
    ASSERT_EQ(names(list), (QStringList{QStringLiteral("1:Crunch"), QStringLiteral("2:Leg Raise")}));
    EXPECT_EQ(list.at(0).m_strImage, QStringLiteral("  icon crunch.png \n"));
    EXPECT_EQ(list.at(0).m_strLocked, QStringLiteral(""));
    EXPECT_EQ(list.at(1).m_strImage, QStringLiteral(""));
}

TEST_F(ExerciseListUtilityTest, UnreadableDatabaseGivesAnEmptyList)
{
    g_iGender = 1;
    EXPECT_TRUE(ExerciseListUtility::getExerciseList().isEmpty()); // no file in the bundle
    // A plain sqlite3_open would have created the file, so its absence shows that the read adds
    // nothing to the bundle.
    EXPECT_FALSE(QFile::exists(dbPath));

    writeFile(QStringLiteral("bundle/Exercise.sql"), QByteArray("not a database at all, only some text\n"));
    EXPECT_TRUE(ExerciseListUtility::getExerciseList().isEmpty());

    QFile::remove(dbPath);
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE exercise (exercise_id INTEGER, name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_TRUE(ExerciseListUtility::getExerciseList().isEmpty()); // no list table
    EXPECT_EQ(SqliteDatabase::openConnections(), 0);
}

TEST_F(ExerciseListUtilityTest, TheBundledCatalogueListsEveryExerciseOfBothLists)
{
    Bundle::main().setRoot(bundleRoot());
    for (int gender : {1, 2}) {
        g_iGender = gender;
        const QList<ExerciseInfo> list = ExerciseListUtility::getExerciseList();
        // The loops below would pass on an empty list without checking anything.
        ASSERT_FALSE(list.isEmpty()) << gender;
        // Equal neighbours are allowed. QString compares by code unit, so the expected order is
        // case-sensitive and independent of the locale.
        for (int i = 1; i < list.size(); ++i)
            EXPECT_LE(list.at(i - 1).m_strName, list.at(i).m_strName);
        // Stored image names may carry surrounding white space, which the list keeps, so it is
        // trimmed before the lookup.
        for (const ExerciseInfo& info : list)
            EXPECT_TRUE(Bundle::main().hasImage(info.m_strImage.trimmed())) << info.m_strImage.toStdString();
    }
}

} // namespace
