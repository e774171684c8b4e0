/*
 * Checks a clock that can be pinned to a moment and then follows the run loop's virtual time, and
 * the date formatting built around it. Stored texts must read the same under any locale, while
 * shown dates follow the default locale. Tests therefore change that default and the fixture puts
 * it back.
 */
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <QLocale>

namespace {

class ClockTest : public TestEnvironment
{
protected:
    void TearDown() override
    {
        // The default locale belongs to the whole process, so a test that changed it would alter
        // the ones after it.
        QLocale::setDefault(QLocale::system());
        TestEnvironment::TearDown();
    }
    const QDateTime moment{QDate(2024, 3, 3), QTime(9, 5, 7)};
};

TEST_F(ClockTest, FixedClockMovesOnWithVirtualTime)
{
    Clock::setFixed(moment);
    EXPECT_EQ(Clock::now(), moment);
    // 90.5 seconds are 90500 milliseconds, so the fraction must survive too.
    RunLoop::main().advance(90.5);
    EXPECT_EQ(Clock::now(), moment.addMSecs(90500));
    Clock::setFixed(moment); // fixing again restarts from the new moment
    EXPECT_EQ(Clock::now(), moment);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock)
{
    Clock::reset();
    // The two times are read one after the other, so a few seconds of difference are allowed.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(ClockTest, StoredTextsUseLatinDigitsWhateverTheUsersLocale)
{
    // This locale writes numbers with Arabic-Indic digits, so a format that followed it would fail
    // the comparisons below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(DateFormat::stored(moment, QStringLiteral("yyyy-MM-dd")), QStringLiteral("2024-03-03"));
    EXPECT_EQ(DateFormat::stored(moment, QStringLiteral("HH:mm")), QStringLiteral("09:05"));
    EXPECT_EQ(DateFormat::stored(moment, QStringLiteral("dd-MM-yyyy HH:mm:ss")),
              QStringLiteral("03-03-2024 09:05:07"));
    EXPECT_EQ(
        DateFormat::parseStored(QStringLiteral("03-03-2024 09:05:07"), QStringLiteral("dd-MM-yyyy HH:mm:ss")),
        moment);
    EXPECT_EQ(DateFormat::parseStoredDate(QStringLiteral("2024-03-03")), QDate(2024, 3, 3));
    // Shown dates are in the user's language.
    EXPECT_NE(DateFormat::shown(moment.date(), QStringLiteral("dd MMM yyyy")), QStringLiteral("03 Mar 2024"));
}

TEST_F(ClockTest, ShownDatesUseTheUsersLanguage)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(DateFormat::shown(QDate(2024, 3, 3), QStringLiteral("dd MMM yyyy")),
              QStringLiteral("03 Mar 2024"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DateFormat::shown(QDate(2024, 3, 3), QStringLiteral("dd MMM yyyy")),
              QStringLiteral("03 März 2024"));
}

TEST_F(ClockTest, TextsThatDoNotParseGiveInvalidValues)
{
    // Stored dates have the form yyyy-MM-dd. Other text gives an invalid date, which callers have
    // to test for.
    EXPECT_FALSE(DateFormat::parseStoredDate(QStringLiteral("3/3/24")).isValid());
    EXPECT_FALSE(DateFormat::parseStoredDate(QString()).isValid());
    EXPECT_FALSE(DateFormat::parseStored(QStringLiteral("garbage"), QStringLiteral("HH:mm")).isValid());
}

} // namespace
