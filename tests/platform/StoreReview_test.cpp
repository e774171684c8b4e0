/*
 * Drives the review sheet through a real window: a request opens it, a mouse click on one of its
 * buttons closes it, and the outcome is read back from the standard preferences. The stored flag
 * StoreReviewPrompted decides whether a request shows anything, so a test that sets it beforehand
 * gets no sheet. The widgets are found by object name below the window that SetUp makes, so the
 * window must exist before a request.
 */
#include "platform/Preferences.h"
#include "platform/StoreReview.h"
#include "platform/ThemeColors.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

#include <QPushButton>
#include <QTest>

namespace {

class StoreReviewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        window = new Window();
        window->makeKeyAndVisible();
    }
    // Gives null when the window has no button of that name, for instance while no sheet is up.
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    Window* window = nullptr;
};

TEST_F(StoreReviewTest, AsksOncePerInstallation)
{
    StoreReview::requestReview();
    EXPECT_TRUE(StoreReview::isShowing());
    EXPECT_TRUE(Preferences::standard().boolForKey(QStringLiteral("StoreReviewPrompted")));
    QTest::mouseClick(button(QStringLiteral("storeReviewNotNow")), Qt::LeftButton);
    EXPECT_FALSE(StoreReview::isShowing());

    StoreReview::requestReview();
    EXPECT_FALSE(StoreReview::isShowing());
    // The count goes up even for a request that shows nothing, so it tells calls and not sheets.
    EXPECT_EQ(StoreReview::requestCount(), 2);
}

TEST_F(StoreReviewTest, SubmitStoresTheChosenStars)
{
    StoreReview::requestReview();
    QPushButton* submit = button(QStringLiteral("storeReviewSubmit"));
    ASSERT_NE(submit, nullptr);
    EXPECT_FALSE(submit->isEnabled()); // nothing to submit before a star is chosen
    QTest::mouseClick(button(QStringLiteral("storeReviewStar2")), Qt::LeftButton);
    // A later star replaces the earlier one: star 2, then star 4, must store 4 and not 2 or 6.
    QTest::mouseClick(button(QStringLiteral("storeReviewStar4")), Qt::LeftButton);
    // Taken before the click on submit, which closes the sheet.
    const QImage image = window->grab().toImage();
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        image.save(shots + QStringLiteral("/store-review.png"));
    // The sheet's colours are the theme's named ones, all of them known.
    auto* sheet = window->findChild<QWidget*>(QStringLiteral("storeReview"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->styleSheet().contains(QLatin1Char('@'))) << sheet->styleSheet().toStdString();
    // The sample point lies 6 px inside the button's left edge, clear of a centred text; mapTo
    // turns it into the window's coordinates, which the image uses.
    EXPECT_EQ(image.pixelColor(submit->mapTo(window, QPoint(6, submit->height() / 2))), ThemeColors::yellow);
    auto* panel = window->findChild<QWidget*>(QStringLiteral("storeReviewPanel"));
    EXPECT_EQ(image.pixelColor(panel->mapTo(window, QPoint(panel->width() / 2, 6))), ThemeColors::panel);
    QTest::mouseClick(submit, Qt::LeftButton);
    EXPECT_FALSE(StoreReview::isShowing());
    EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("StoreReviewRating")), 4);
}

TEST_F(StoreReviewTest, AnEarlierInstallationsPromptCounts)
{
    Preferences::standard().setBool(QStringLiteral("StoreReviewPrompted"), true);
    StoreReview::requestReview();
    EXPECT_FALSE(StoreReview::isShowing());
    EXPECT_EQ(StoreReview::requestCount(), 1);
}

} // namespace
