/*
 * Checks the difficulty and gender screens inside the launched app: the texts they show, the
 * choice they open on, what a pick stores and when the back button is there. A test first puts
 * preferences and the device idiom in place, then launches, pushes a screen and works its
 * controls. Results are read from the widgets, the preferences, the app delegate and the globals.
 * Tests that launch more than once reset the application between rounds.
 */
#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "data/Globals.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "tests/support/AppTest.h"
#include "tests/support/QtPrinters.h"
#include "workout/DifficultyViewController.h"
#include "workout/GenderSelectViewController.h"

#include "tests/support/Shots.h"
#include <QApplication>

#include <QDir>

namespace {

class DifficultyGenderTest : public AppTest
{
protected:
    // Wraps the launch of the base fixture and reads the navigation controller afresh each time,
    // since a test may reset the application and launch again. It must run before push, which uses
    // nav.
    void launch()
    {
        AppTest::launch();
        nav = app->navigationController();
        advance(1);
    }

    // Pushes a new screen, lets a second of virtual time pass for the animation and returns what
    // is then on top, or null if that is not a T. The test keeps no shared pointer, so the result
    // must not be used once the screen is popped.
    template <typename T> T* push()
    {
        nav->pushViewController(std::make_shared<T>(), true);
        advance(1);
        return dynamic_cast<T*>(nav->topViewController());
    }

    NavigationController* nav = nullptr;
};

TEST_F(DifficultyGenderTest, DifficultyShowsItsTitlesAndLevelsInWhite)
{
    launch();
    auto* screen = push<DifficultyViewController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleLabel->text(), L("Difficulty"));
    EXPECT_EQ(screen->levelLabel->text(), L("LevelLabel"));
    EXPECT_EQ(screen->backButton->title(), L("RETURN"));
    PickerView* picker = screen->difficultyPicker;
    // Fatal checks, because the loop below asks for rows 0 to 2 of component 0.
    ASSERT_EQ(picker->numberOfComponents(), 1);
    ASSERT_EQ(picker->numberOfRowsInComponent(0), 3);
    const QStringList levels{L("Easy"), L("Medium"), L("Hard")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(picker->titleShown(row, 0), levels[row]);
        EXPECT_EQ(picker->colorShown(row, 0), Bundle::main().color(QStringLiteral("White")));
    }
    // Row 3 is one past the last level and must give an empty text.
    EXPECT_EQ(screen->attributedTitleForRow(*picker, 3, 0).text, QString());
}

// Levels 0 to 2 are valid rows. With nothing stored, or with a value outside them such as 5 or -1,
// the picker opens on row 1, which is medium.
TEST_F(DifficultyGenderTest, DifficultyOpensOnTheStoredLevelOrMedium)
{
    struct Case
    {
        QVariant stored;
        int row;
    };
    for (const Case& c : {Case{QVariant(), 1}, Case{0, 0}, Case{2, 2}, Case{5, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        if (c.stored.isValid())
            Preferences::standard().setInteger(QStringLiteral("Difficulty"), c.stored.toInt());
        else
            Preferences::standard().remove(QStringLiteral("Difficulty"));
        launch();
        auto* screen = push<DifficultyViewController>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->difficultyPicker->selectedRowInComponent(0), c.row);
        // Opening the screen must not write the default back: a missing key is still missing
        // afterwards.
        EXPECT_EQ(Preferences::standard().contains(QStringLiteral("Difficulty")), c.stored.isValid());
        // Ends this round's app so that the next case can launch a new one and read its own stored
        // value.
        Application::shared().resetForTesting();
    }
}

// The screen says what each level means: the seconds the player and the rest page then count.
TEST_F(DifficultyGenderTest, TheChosenLevelShowsItsExerciseAndRestSeconds)
{
    launch();
    auto* screen = push<DifficultyViewController>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->levelDetailLabel, nullptr);
    EXPECT_EQ(screen->levelDetailLabel->text(), format(L("Lang_LevelSeconds_i_i"), 35, 20))
        << "medium at first";
    // The picker starts on row 1, so this order makes each pick a real change. The expected
    // seconds come from the app delegate after the pick, which ties the label to the values the
    // delegate hands out.
    for (const int row : {0, 2, 1}) {
        screen->difficultyPicker->userSelectRow(row, 0);
        int exercise = 0;
        int rest = 0;
        app->getDifficulty(&exercise, &rest);
        EXPECT_EQ(screen->levelDetailLabel->text(), format(L("Lang_LevelSeconds_i_i"), exercise, rest));
        EXPECT_TRUE(screen->levelDetailLabel->text().contains(QString::number(exercise)));
    }
    EXPECT_NE(L("Lang_LevelSeconds_i_i"), QStringLiteral("Lang_LevelSeconds_i_i")) << "in the string table";
}

TEST_F(DifficultyGenderTest, PickingALevelStoresItAtOnce)
{
    // Starts from a value outside the three levels, so the first pick also has to replace an
    // unusable one.
    Preferences::standard().setInteger(QStringLiteral("Difficulty"), 5);
    launch();
    auto* screen = push<DifficultyViewController>();
    ASSERT_NE(screen, nullptr);
    for (const int row : {2, 0, 1}) {
        screen->difficultyPicker->userSelectRow(row, 0);
        EXPECT_EQ(Preferences::standard().integerForKey(QStringLiteral("Difficulty")), row);
    }
    // Row 2 is hard: the delegate returns level 2 with 45 seconds of exercise and 10 of rest.
    screen->difficultyPicker->userSelectRow(2, 0);
    int exercise = 0;
    int rest = 0;
    EXPECT_EQ(app->getDifficulty(&exercise, &rest), 2);
    EXPECT_EQ(exercise, 45);
    EXPECT_EQ(rest, 10);
}

// Each screen is pushed on top of the home screen, so a working back button brings the stack down
// from two controllers to one.
TEST_F(DifficultyGenderTest, BackButtonsPopOnThePhone)
{
    launch();
    auto* difficulty = push<DifficultyViewController>();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_FALSE(difficulty->backButton->isHidden());
    difficulty->backButton->click();
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    auto* gender = push<GenderSelectViewController>();
    ASSERT_NE(gender, nullptr);
    EXPECT_FALSE(gender->m_ctrlBackBtn->isHidden());
    EXPECT_EQ(gender->m_ctrlBackBtn->title(), L("RETURN"));
    gender->m_ctrlBackBtn->click();
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Goes through three ways of showing a screen on the pad. Difficulty opened by the home button
// keeps its back button and can be popped with it. Difficulty as a child of another controller
// hides it, and so does a pushed gender screen.
TEST_F(DifficultyGenderTest, PadHidesBackButtonsExceptForDifficultyPushedFromHome)
{
    Device::setIdiom(Device::Idiom::Pad);
    launch();
    auto* home = dynamic_cast<RootViewController*>(nav->rootViewController());
    ASSERT_NE(home, nullptr);
    home->difficultyButton->click();
    advance(1);
    auto* fromHome = dynamic_cast<DifficultyViewController*>(nav->topViewController());
    ASSERT_NE(fromHome, nullptr);
    EXPECT_FALSE(fromHome->backButton->isHidden());
    fromHome->backButton->click();
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // As the child of another screen, as the two-pane menu shows it.
    auto pane = std::make_shared<ViewController>();
    nav->pushViewController(pane, false);
    auto child = std::make_shared<DifficultyViewController>();
    pane->addChildViewController(child);
    // The child is loaded and told that it will appear by hand, so the check below does not depend
    // on the parent passing the appearance on.
    child->view();
    child->viewWillAppear(false);
    EXPECT_TRUE(child->backButton->isHidden());

    auto gender = std::make_shared<GenderSelectViewController>();
    nav->pushViewController(gender, false);
    EXPECT_TRUE(gender->m_ctrlBackBtn->isHidden());
}

TEST_F(DifficultyGenderTest, GenderShowsTheCurrentRunsChoice)
{
    // "Male" is stored, but this run has not chosen yet: the female look shows.
    Preferences::standard().setBool(QStringLiteral("Male"), true);
    launch();
    auto* screen = push<GenderSelectViewController>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_ctrlLblTitle->text(), L("Lang_Gender"));
    EXPECT_EQ(screen->m_ctrlLblMale->text(), L("Lang_Gender_Male"));
    EXPECT_EQ(screen->m_ctrlLblFemale->text(), L("Lang_Gender_Female"));
    EXPECT_EQ(screen->m_ctrlBtnMale->backgroundImageName(), QStringLiteral("Male_UnSelected"));
    EXPECT_EQ(screen->m_ctrlBtnFemale->backgroundImageName(), QStringLiteral("Female_Selected"));
}

// One click has to show up in three places: the stored flag, the global (1 for male, 2 for female)
// and the images of both buttons.
TEST_F(DifficultyGenderTest, GenderButtonsStoreTheChoiceAndSwitchTheLook)
{
    launch();
    auto* screen = push<GenderSelectViewController>();
    ASSERT_NE(screen, nullptr);
    struct Case
    {
        Button* button;
        bool male;
        int gender;
        const char* maleImage;
        const char* femaleImage;
    };
    // Male comes twice on purpose: a second click on the selected button must leave it selected
    // instead of toggling it. Female then moves the choice over.
    const Case cases[] = {
        {screen->m_ctrlBtnMale, true, 1, "Male_Selected", "Female_UnSelected"},
        {screen->m_ctrlBtnMale, true, 1, "Male_Selected", "Female_UnSelected"},
        {screen->m_ctrlBtnFemale, false, 2, "Male_UnSelected", "Female_Selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maleImage);
        c.button->click();
        // A stored false and a missing key can both read as false, so the presence of the key is
        // checked separately.
        EXPECT_TRUE(Preferences::standard().contains(QStringLiteral("Male")));
        EXPECT_EQ(Preferences::standard().boolForKey(QStringLiteral("Male")), c.male);
        EXPECT_EQ(g_iGender, c.gender);
        EXPECT_EQ(screen->m_ctrlBtnMale->backgroundImageName(), QString::fromLatin1(c.maleImage));
        EXPECT_EQ(screen->m_ctrlBtnFemale->backgroundImageName(), QString::fromLatin1(c.femaleImage));
    }
    // Choosing a gender must leave the session position alone.
    EXPECT_EQ(g_iSessionIndex, 0);
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_workout --gtest_filter=*Png*
TEST_F(DifficultyGenderTest, RendersToPng)
{
    // Without a folder the screens are still built and grabbed, but no file is written.
    const QString folder = qEnvironmentVariable("MIDLINE_SHOTS");
    qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    // The fatal check inside leaves only this lambda, so one failed screen does not stop the
    // remaining pictures.
    const auto shoot = [&](ViewController* screen, const QString& suffix) {
        ASSERT_NE(screen, nullptr);
        const QImage shot = screen->view()->window()->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (!folder.isEmpty())
            shots::saveSizes(screen->view(), QStringLiteral("%1_%2").arg(screen->layoutName(), suffix));
    };
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        const QString suffix = idiom == Device::Idiom::Pad ? QStringLiteral("pad") : QStringLiteral("phone");
        // Set after the launch, so that the gender screen is drawn with male selected.
        g_iGender = 1;
        shoot(push<DifficultyViewController>(), suffix);
        shoot(push<GenderSelectViewController>(), suffix);
        Application::shared().resetForTesting();
    }
    // The style sheet belongs to the one QApplication of the test program and would otherwise
    // carry over into later tests.
    qApp->setStyleSheet(QString());
}

} // namespace
