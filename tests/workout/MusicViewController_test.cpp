/*
 * Drives the music settings screen through its own controls and checks what reaches the
 * preferences, the app, the fake music library and the fake player. Preferences come first, then
 * launchWithSongs() fills the library and starts the app, and pushed() shows the screen on that
 * state. A click can start something that finishes later, such as a permission answer or a closing
 * song picker, so the tests call advance() before they check the outcome. Tests that launch more
 * than once reset the shared application between passes. The end of the file covers the iPad menu,
 * optional screenshots and the layout in a large window.
 */
#include "data/AppSheetTexts.h"
#include "menus/SplitterViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MediaPicker.h"
#include "platform/Preferences.h"
#include "platform/Strings.h"
#include "platform/Switch.h"
#include "platform/TableViewCell.h"
#include "tests/support/SettingsScreenTest.h"
#include "workout/MusicViewController.h"

namespace {

using Auth = MusicLibrary::Authorization;

class MusicScreenTest : public SettingsScreenTest
{
protected:
    // The ids 11, 22 and 33 are what the tests pick, store and expect. Preferences a test depends
    // on, such as "Music On", have to be set before this call, because the song list is read here
    // and comes out empty while music is off.
    void launchWithSongs(Device::Idiom idiom = Device::Idiom::Phone)
    {
        fakes.musicLibrary->items = {MediaItem(11, QStringLiteral("Morning Run"), QStringLiteral("/m/a.mp3"),
                                               QStringLiteral("Aurora Lane"), 201000),
                                     MediaItem(22, QStringLiteral("Core Burn"), QStringLiteral("/m/b.mp3"),
                                               QStringLiteral("Beta Pulse"), 185000),
                                     MediaItem(33, QStringLiteral("Cool Down"), QStringLiteral("/m/c.mp3"),
                                               QStringLiteral("Calm Harbor"), 242000)};
        launch(idiom);
        app->ReadSongsFromFile(); // as the app does when it becomes active
    }

    MusicViewController* pushed() { return push(std::make_shared<MusicViewController>()); }

    // Gives an invalid QVariant when the key is absent, so a check can tell a setting that was not
    // written from one stored as false. Reading the bool alone would give false for both.
    static QVariant stored(const char* key)
    {
        const QString name = QString::fromLatin1(key);
        return Preferences::standard().contains(name) ? QVariant(Preferences::standard().boolForKey(name))
                                                      : QVariant();
    }

    // Reads the titles through the table's own cells, so a wrong row count or a wrong cell shows
    // up as well as a wrong song. A row without a label yields "<no cell>", which keeps it apart
    // from a row whose title is really empty.
    QStringList rowTitles(MusicViewController& screen)
    {
        QStringList titles;
        // Tests also change the selection directly on the app, behind the screen's back. Without
        // the reload the table could still show the earlier rows.
        screen.m_ctrlTable->reloadData();
        for (int row = 0; row < screen.m_ctrlTable->numberOfRowsInSection(0); ++row) {
            TableViewCell* cell = screen.m_ctrlTable->cellForRowAtIndexPath(IndexPath{0, row});
            const Label* label = cell ? cell->findChild<Label*>(QStringLiteral("textLabel")) : nullptr;
            titles << (label ? label->text() : QStringLiteral("<no cell>"));
        }
        return titles;
    }
};

TEST_F(MusicScreenTest, LoadingShowsTheSettingsAndEnablesByTheMusicSwitch)
{
    for (const bool musicOn : {false, true}) {
        SCOPED_TRACE(musicOn);
        Preferences::standard().setBool(QStringLiteral("Music On"), musicOn);
        // Shuffle is stored as on in both passes, so the checks below show that turning music off
        // disables the shuffle switch but leaves its on state alone.
        Preferences::standard().setBool(QStringLiteral("Shuffle On"), true);
        launchWithSongs();
        MusicViewController* screen = pushed();
        EXPECT_EQ(screen->m_ctrlText1->text(), L("Lang_MusicHelp"));
        EXPECT_EQ(screen->m_ctrlLblSettings->text(), L("Lang_Music_Settings"));
        EXPECT_EQ(screen->m_ctrlLblMusic->text(), L("Lang_Music_Music"));
        EXPECT_EQ(screen->m_ctrlLblShuffle->text(), L("Lang_Music_Shuffle"));
        EXPECT_EQ(screen->m_ctrlLblCurSelected->text(), L("Lang_Music_CurSelected"));
        EXPECT_EQ(screen->m_ctrlBtnSelectSongs->title(), L("Lang_Music_SelectNewSongs"));
        EXPECT_EQ(screen->m_ctrlBtnBack->title(), L("RETURN"));
        EXPECT_FALSE(screen->m_ctrlBtnBack->isHidden());
        EXPECT_EQ(screen->m_ctrlIsMusic->isOn(), musicOn);
        EXPECT_TRUE(screen->m_ctrlIsShuffle->isOn());
        EXPECT_EQ(screen->m_ctrlIsShuffle->isEnabled(), musicOn);
        EXPECT_EQ(screen->m_ctrlBtnSelectSongs->isEnabled(), musicOn);
        // The next pass launches again, and with the other music setting, so the shared
        // application has to be cleared first.
        Application::shared().resetForTesting();
    }
}

TEST_F(MusicScreenTest, TurningMusicOnFollowsTheLibrarysAnswer)
{
    // In the two rows where no request is expected, the answer is the opposite of the status
    // before. A stray request would therefore change the library's status and be caught: "denied
    // before" would end as Authorized instead of Denied.
    struct Case
    {
        const char* name;
        Auth before;  // the status when the switch is turned on
        Auth answer;  // what a request would answer
        bool asked;   // a request is made and the store waits for it
        bool musicOn; // the end state
    };
    const Case cases[] = {
        {"first use, granted", Auth::NotDetermined, Auth::Authorized, true, true},
        {"first use, refused", Auth::NotDetermined, Auth::Denied, true, false},
        {"denied before", Auth::Denied, Auth::Authorized, false, false},
        {"granted before", Auth::Authorized, Auth::Denied, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts with no stored value. Otherwise a value left by the pass before would
        // break the check that nothing is written until the answer comes.
        Preferences::standard().remove(QStringLiteral("Music On"));
        launchWithSongs();
        fakes.musicLibrary->status = c.before;
        fakes.musicLibrary->answer = c.answer;
        // The counters are compared with these starting values, so plays, stops and alerts from
        // before the click don't count.
        const int plays = fakes.musicPlayer->plays;
        const int stops = fakes.musicPlayer->stops;
        const int alerts = Alert::shownCount();
        // Has to exist before the click, since the permission line is logged while the switch is
        // being handled or when the answer arrives.
        Log::Capture log;
        MusicViewController* screen = pushed();
        screen->m_ctrlIsMusic->click();
        // Shuffle and the song choice follow the switch at once.
        EXPECT_EQ(screen->m_ctrlIsShuffle->isEnabled(), c.asked || c.musicOn);
        if (c.asked) {
            EXPECT_TRUE(screen->m_ctrlIsMusic->isOn());
            EXPECT_FALSE(stored("Music On").isValid()); // nothing until the answer
            EXPECT_FALSE(app->musicOn());
        }
        // Lets a pending answer arrive. For a first use that is refused, the switch goes from on
        // back to off here, and false is stored.
        advance(1);
        EXPECT_EQ(screen->m_ctrlIsMusic->isOn(), c.musicOn);
        EXPECT_EQ(stored("Music On"), QVariant(c.musicOn));
        EXPECT_EQ(app->musicOn(), c.musicOn);
        EXPECT_EQ(screen->m_ctrlIsShuffle->isEnabled(), c.musicOn);
        EXPECT_EQ(screen->m_ctrlBtnSelectSongs->isEnabled(), c.musicOn);
        EXPECT_EQ(fakes.musicPlayer->plays - plays, c.musicOn ? 1 : 0);
        // A grant starts playback once and stops nothing. A refusal has to stop the player at
        // least once, and the exact number is left open.
        if (c.musicOn)
            EXPECT_EQ(fakes.musicPlayer->stops, stops);
        else
            EXPECT_GT(fakes.musicPlayer->stops, stops);
        // The fake takes on its answer when it is asked, so an unchanged status shows that no
        // request was made.
        EXPECT_EQ(fakes.musicLibrary->status, c.asked ? c.answer : c.before);
        EXPECT_EQ(log.contains(QStringLiteral("Music Permission Granted")), c.musicOn);
        if (c.musicOn) {
            EXPECT_EQ(Alert::shownCount(), alerts);
        } else {
            ASSERT_NE(Alert::current(), nullptr);
            EXPECT_EQ(Alert::current()->title(), L("Lang_Music_Disabled_Warning_Title"));
            EXPECT_EQ(Alert::current()->message(), L("Lang_Music_Disabled_Warning_Body"));
            // Closes the warning before the reset, so that it isn't still the current alert when
            // the next case begins.
            Alert::current()->clickButton(0);
        }
        Application::shared().resetForTesting();
    }
}

TEST_F(MusicScreenTest, AnAnswerAfterThePopStillDecides)
{
    launchWithSongs();
    fakes.musicLibrary->status = Auth::NotDetermined;
    fakes.musicLibrary->answer = Auth::Authorized;
    auto screen = std::make_shared<MusicViewController>();
    std::weak_ptr<MusicViewController> watch = screen;
    // Moving the pointer leaves the test with just the weak reference. A strong one kept here
    // would hold the screen alive, and the last check could not pass.
    push(std::move(screen));
    // lock() owns the screen for this one statement, so it doesn't prolong its life past the
    // click.
    watch.lock()->m_ctrlIsMusic->click();
    watch.lock()->m_ctrlBtnBack->click(); // popped before the answer comes
    advance(1);
    EXPECT_EQ(stored("Music On"), QVariant(true));
    EXPECT_EQ(fakes.musicPlayer->plays, 1);
    EXPECT_TRUE(watch.expired()); // and released once it has
}

TEST_F(MusicScreenTest, TurningMusicOffAndShuffleTakeEffectAtOnce)
{
    Preferences::standard().setBool(QStringLiteral("Music On"), true);
    launchWithSongs();
    MusicViewController* screen = pushed();
    // "Shuffle On" isn't set in this test, so the first click turns shuffle on and the second
    // turns it off. The preference and the player's mode are checked after each click, with no
    // advance() between.
    screen->m_ctrlIsShuffle->click();
    EXPECT_EQ(stored("Shuffle On"), QVariant(true));
    EXPECT_TRUE(app->shuffleOn());
    EXPECT_EQ(fakes.musicPlayer->shuffle, MusicPlayer::Shuffle::Songs);
    screen->m_ctrlIsShuffle->click();
    EXPECT_EQ(stored("Shuffle On"), QVariant(false));
    EXPECT_EQ(fakes.musicPlayer->shuffle, MusicPlayer::Shuffle::Off);

    const int stops = fakes.musicPlayer->stops;
    screen->m_ctrlIsMusic->click();
    EXPECT_EQ(stored("Music On"), QVariant(false));
    EXPECT_FALSE(app->musicOn());
    EXPECT_EQ(fakes.musicPlayer->stops, stops + 1);
    EXPECT_FALSE(screen->m_ctrlIsShuffle->isEnabled());
    EXPECT_FALSE(screen->m_ctrlBtnSelectSongs->isEnabled());
    // The warning belongs to a refused permission. Turning music off by hand must not show it.
    EXPECT_EQ(Alert::current(), nullptr);
}

TEST_F(MusicScreenTest, PickingReplacesTheChoiceAndCancelKeepsIt)
{
    Preferences::standard().setBool(QStringLiteral("Music On"), true);
    // Starts from a song that is not in the next pick, so the result shows whether the pick
    // replaces the old choice or is added to it.
    Preferences::standard().setUint64List(QStringLiteral("Selected Songs"), {11});
    launchWithSongs();
    MusicViewController* screen = pushed();
    EXPECT_EQ(rowTitles(*screen), QStringList{QStringLiteral("Morning Run")});

    // The picker's answer has to be set before the button opens it. The order 33, 22 is the
    // reverse of the library's, so the checks below also prove that the pick order is kept in the
    // preference, the table and the play queue.
    MediaPicker::setNextAnswer({33, 22});
    screen->m_ctrlBtnSelectSongs->click();
    auto* picker = dynamic_cast<MediaPicker*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->allowsPickingMultipleItems());
    EXPECT_EQ(picker->mediaTypes(), MediaPicker::MediaType::Music);
    // The sheet's words come from the string table: a sheet without them shows empty buttons.
    EXPECT_EQ(picker->texts().done, AppSheetTexts::mediaPicker().done);
    EXPECT_FALSE(picker->texts().done.isEmpty());
    EXPECT_FALSE(picker->texts().cancel.isEmpty());
    advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs")),
              (QList<quint64>{33, 22}));
    EXPECT_EQ(app->selectedSongs(), (QList<quint64>{33, 22}));
    EXPECT_EQ(rowTitles(*screen), (QStringList{QStringLiteral("Cool Down"), QStringLiteral("Core Burn")}));
    // Stops the test here if the size is wrong, since the next line reads the first element.
    ASSERT_EQ(fakes.musicPlayer->queue.size(), 2);
    EXPECT_EQ(fakes.musicPlayer->queue[0].persistentId, 33u);
    EXPECT_EQ(fakes.musicPlayer->repeat, MusicPlayer::Repeat::All);

    // A cancelled picker closes just like a finished one, but the stored ids and the rows must
    // still be those of the pick before.
    MediaPicker::setNextAnswerCancel();
    screen->m_ctrlBtnSelectSongs->click();
    advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(Preferences::standard().uint64ListForKey(QStringLiteral("Selected Songs")),
              (QList<quint64>{33, 22}));
    EXPECT_EQ(rowTitles(*screen), (QStringList{QStringLiteral("Cool Down"), QStringLiteral("Core Burn")}));
}

TEST_F(MusicScreenTest, SongListShowsEmptyTitlesForSongsTheLibraryLost)
{
    launchWithSongs();
    MusicViewController* screen = pushed();
    // Id 99 is not in the library. Its row stays with an empty title instead of being dropped, so
    // the table keeps one row for each selected id.
    app->setSelectedSongs({22, 99});
    const QStringList titles = rowTitles(*screen);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Core Burn"), QString()}));
    TableViewCell* cell = screen->m_ctrlTable->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("MusicCellView"));
    EXPECT_EQ(cell->findChild<Label*>(QStringLiteral("textLabel"))->textColor(), QColor(85, 85, 85));
    // With music off a rebuilt list is empty.
    app->ReadSongsFromFile();
    EXPECT_TRUE(rowTitles(*screen).isEmpty());
}

TEST_F(MusicScreenTest, OnThePadTheBackButtonHides)
{
    launchWithSongs(Device::Idiom::Pad);
    auto menu = std::make_shared<SplitterViewController>();
    menu->setM_iType(1);
    push(menu);
    // On the pad, row 4 of this menu shows the music screen as a child of the menu instead of
    // pushing it, so it is looked up among the child controllers.
    tapRow(*menu->m_ctrlTable, 4);
    ASSERT_EQ(menu->childViewControllers().size(), 1u);
    auto* screen = dynamic_cast<MusicViewController*>(menu->childViewControllers().front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_ctrlBtnBack->isHidden());
}

// ---- pictures for a person to look at (MIDLINE_SHOTS=<folder>)

class ScreensMusic : public MusicScreenTest, public ::testing::WithParamInterface<Device::Idiom>
{
};

TEST_P(ScreensMusic, RendersToPng)
{
    if (!shotsWanted())
        GTEST_SKIP() << "set MIDLINE_SHOTS to a folder to get the pictures";
    startShots();
    Preferences::standard().setBool(QStringLiteral("Music On"), true);
    // Two songs are selected beforehand so that the table in the first picture has rows.
    Preferences::standard().setUint64List(QStringLiteral("Selected Songs"), {11, 33});
    QList<MediaItem> library;
    const char* const artists[] = {"Aurora Lane", "Beta Pulse", "Calm Harbor", "Delta Drive", "Echo Park"};
    // Builds 40 songs with ids 100 to 139 and the five artists in turn. For i = 7 that is id 107,
    // "Track 8", "Calm Harbor" and a length of 171000.
    for (int i = 0; i < 40; ++i)
        library << MediaItem(100 + i, QStringLiteral("Track %1").arg(i + 1),
                             QStringLiteral("/m/%1.mp3").arg(i), QString::fromLatin1(artists[i % 5]),
                             150000 + i * 3000);
    launchWithSongs(GetParam());
    // Added after the launch and behind the three standard songs, so the selected ids 11 and 33
    // can still be found.
    fakes.musicLibrary->items << library;
    MusicViewController* screen = nullptr;
    if (GetParam() == Device::Idiom::Pad) {
        auto menu = std::make_shared<SplitterViewController>();
        menu->setM_iType(1);
        push(menu);
        tapRow(*menu->m_ctrlTable, 4);
        screen = dynamic_cast<MusicViewController*>(menu->childViewControllers().front().get());
    } else {
        screen = pushed();
    }
    ASSERT_NE(screen, nullptr);
    advance(1);
    const QString idiom = idiomName(GetParam());
    shoot(screen->view(), QStringLiteral("MusicViewController_") + idiom);
    screen->m_ctrlBtnSelectSongs->click();
    advance(1);
    auto* picker = dynamic_cast<MediaPicker*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    // Marks two songs by hand so that the picture shows a picker with a choice in it. These are
    // "Track 3" and then "Track 1".
    picker->togglePick(102);
    picker->togglePick(100);
    advance(1);
    shoot(picker->view(), QStringLiteral("MediaPicker_") + idiom);
    picker->cancel();
    advance(1);
    // The stylesheet belongs to the whole QApplication, so one left in place would change the
    // layout in tests that run later in the same process.
    qApp->setStyleSheet(QString());
}

// The name function ends the test names in Phone or Pad instead of an index, which makes one idiom
// easy to pick with a filter.
INSTANTIATE_TEST_SUITE_P(Idioms, ScreensMusic, ::testing::Values(Device::Idiom::Phone, Device::Idiom::Pad),
                         [](const auto& info) {
                             return std::string(info.param == Device::Idiom::Pad ? "Pad" : "Phone");
                         });

TEST_F(MusicScreenTest, InALargeWindowTheSettingsKeepACentredColumn)
{
    launchWithSongs();
    MusicViewController* screen = pushed();
    ASSERT_NE(screen, nullptr);
    shots::resizeWindow(screen->view()->window(), shots::kLargeWindow);
    // Comparing with an empty list, instead of checking for emptiness, makes a failure print the
    // entries that were reported.
    EXPECT_EQ(shots::offCentredColumn(screen->view(), {screen->m_ctrlLblSettings, screen->m_ctrlIsMusic,
                                                       screen->m_ctrlBtnSelectSongs, screen->m_ctrlTable}),
              QStringList());
}

} // namespace
