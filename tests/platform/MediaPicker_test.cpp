/*
 * Drives the song picker as a user would, by clicks, keys and filter text, against a fake music
 * library of four songs. The fixture's present() opens a new sheet over a home controller, and the
 * delegate records what the sheet answers and closes it. Tests then compare titles, status text
 * and button states. The library can hold back its reload, which lets a test act while the search
 * is still running, and the last test saves pictures when a folder is given.
 */
#include "platform/ActivityIndicator.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/MediaPicker.h"
#include "platform/ThemeColors.h"
#include "platform/Window.h"
#include "tests/support/Shots.h"
#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the presenter. It gets one entry in picks per answer, so a second answer would
// show as a second entry. It also closes the sheet itself by default, since the picker leaves that
// to its delegate.
class Answers : public MediaPickerDelegate
{
public:
    void mediaPicker(MediaPicker& picker, const QList<MediaItem>& items) override
    {
        picks.append(items);
        if (dismiss)
            picker.dismissViewControllerAnimated(true);
    }
    void mediaPickerDidCancel(MediaPicker& picker) override
    {
        ++cancels;
        if (dismiss)
            picker.dismissViewControllerAnimated(true);
    }
    QList<QList<MediaItem>> picks;
    int cancels = 0;
    bool dismiss = true;
};

// The words an app would give the sheet.
MediaPickerTexts sheetWords()
{
    MediaPickerTexts t;
    t.title = QStringLiteral("Songs");
    t.cancel = QStringLiteral("Cancel");
    t.done = QStringLiteral("Done");
    t.search = QStringLiteral("Search songs or artists");
    t.unknownArtist = QStringLiteral("Unknown artist");
    t.songCount = QStringLiteral("%@ songs");
    t.oneSong = QStringLiteral("1 song");
    // The placeholders are filled from left to right: first the songs shown, then the total, as in
    // "2 of 4 songs".
    t.someOfSongs = QStringLiteral("%@ of %@ songs");
    // The first placeholder takes the whole status text and the second the number of picks, as in
    // "4 songs · 1 picked".
    t.picked = QStringLiteral("%@ · %@ picked");
    t.looking = QStringLiteral("Looking for songs…");
    t.lookingForMore = QStringLiteral("Looking for new songs…");
    t.noMatch = QStringLiteral("No songs match “%@”");
    t.lookingEmpty = QStringLiteral("Looking through your Music folder…");
    t.empty = QStringLiteral("No songs found.\nAdd music files to your Music folder.");
    return t;
}

QStringList titles(const QList<MediaItem>& items)
{
    QStringList list;
    for (const MediaItem& item : items)
        list << item.title;
    return list;
}

class MediaPickerTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The rows are chosen for the filter tests: two songs share an artist, one artist begins
        // with an accented letter, and the last song has neither artist nor length.
        fakes.musicLibrary->items = {
            {11, QStringLiteral("Mamma Mia"), QStringLiteral("/m/11.mp3"), QStringLiteral("ABBA"), 213000},
            {12, QStringLiteral("Zebra"), QStringLiteral("/m/12.mp3"), QStringLiteral("ABBA"), 185000},
            {13, QStringLiteral("Schrei nach Liebe"), QStringLiteral("/m/13.mp3"),
             QStringLiteral("Die Ärzte"), 248000},
            {14, QStringLiteral("Plank Jam"), QStringLiteral("/m/14.mp3"), QString(), 0},
        };
    }
    void TearDown() override
    {
        // The picker is let go before the controller that presented it, and both before the
        // environment ends.
        picker.reset();
        home.reset();
        TestEnvironment::TearDown();
    }
    // Opens a new sheet with its own window and home. Tests may call it several times; the picker
    // and home are replaced, so parts looked up earlier must not be used after it.
    void present(bool multiple = true)
    {
        window = new Window();
        window->makeKeyAndVisible();
        home = std::make_shared<ViewController>();
        window->setRootViewController(home);
        picker = std::make_shared<MediaPicker>(MediaPicker::MediaType::Music);
        picker->setAllowsPickingMultipleItems(multiple);
        picker->setTexts(sheetWords());
        picker->setDelegate(&answers);
        home->presentViewController(picker, true);
        // Time moves on so that the animated presentation is over before a test touches the sheet.
        advance(1);
    }
    template <typename T> T* part(const char* name) const
    {
        return picker->view()->findChild<T*>(QString::fromLatin1(name));
    }
    QListView* list() const { return part<QListView>("mediaPickerList"); }
    // The row counts among the songs on show, so under a filter row 0 is the first match, not the
    // first song of the library.
    void clickRow(int row)
    {
        QListView* view = list();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // A failed check leaves just this helper, not the test that called it; the row number in
        // the message tells which click was meant.
        ASSERT_TRUE(rect.isValid()) << row;
        // Item views take mouse events on their viewport, and the row's rectangle is in viewport
        // coordinates too.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QString status() const { return part<QLabel>("mediaPickerStatus")->text(); }

    Window* window = nullptr;
    std::shared_ptr<ViewController> home;
    std::shared_ptr<MediaPicker> picker;
    Answers answers;
};

TEST_F(MediaPickerTest, ListsTheLibraryWithArtistsAndLengthsAndLooksAgainOnOpening)
{
    present();
    EXPECT_EQ(titles(picker->shownItems()),
              (QStringList{QStringLiteral("Mamma Mia"), QStringLiteral("Zebra"),
                           QStringLiteral("Schrei nach Liebe"), QStringLiteral("Plank Jam")}));
    // The sheet asked the library to look again once, merely by being opened.
    EXPECT_EQ(fakes.musicLibrary->reloads, 1);
    EXPECT_EQ(status(), QStringLiteral("4 songs"));
    EXPECT_FALSE(part<QLabel>("mediaPickerEmpty")->isVisible());
    EXPECT_TRUE(part<QPushButton>("mediaPickerDone")->isVisible());
    // Done is shown from the start but stays disabled while nothing is picked.
    EXPECT_FALSE(part<QPushButton>("mediaPickerDone")->isEnabled());

    clickRow(1);
    EXPECT_EQ(status(), QStringLiteral("4 songs · 1 picked"));
    // The picked row carries its yellow mark; the others an empty ring.
    const QImage shot = list()->viewport()->grab().toImage();
    // The image is measured in device pixels and the row in logical ones, so positions are
    // multiplied by this ratio. At a ratio of 2, the point 22 to the right of the row's edge is
    // read at pixel 44.
    const qreal ratio = shot.devicePixelRatio();
    const QRect picked = list()->visualRect(list()->model()->index(1, 0));
    const QRect plain = list()->visualRect(list()->model()->index(0, 0));
    auto pixel = [&](const QRect& row) {
        return shot.pixelColor(int((row.left() + 16 + 6) * ratio), int(row.center().y() * ratio));
    };
    EXPECT_EQ(pixel(picked), ThemeColors::yellow);
    EXPECT_NE(pixel(plain), ThemeColors::yellow);
}

TEST_F(MediaPickerTest, DoneHandsThePicksOverInPickOrder)
{
    present();
    clickRow(2);
    clickRow(0);
    clickRow(3);
    clickRow(0); // taken back
    // Five clicks leave three picks: row 0 was picked and taken back, so rows 2, 3 and 1 remain,
    // in the order of the clicks and not of the list.
    clickRow(1);
    EXPECT_EQ(titles(picker->pickedItems()),
              (QStringList{QStringLiteral("Schrei nach Liebe"), QStringLiteral("Plank Jam"),
                           QStringLiteral("Zebra")}));
    auto* done = part<QPushButton>("mediaPickerDone");
    ASSERT_TRUE(done->isEnabled());
    QTest::mouseClick(done, Qt::LeftButton);
    QTest::mouseClick(done, Qt::LeftButton); // once answered, it stays answered
    ASSERT_EQ(answers.picks.size(), 1);
    EXPECT_EQ(titles(answers.picks[0]), (QStringList{QStringLiteral("Schrei nach Liebe"),
                                                     QStringLiteral("Plank Jam"), QStringLiteral("Zebra")}));
    EXPECT_EQ(answers.picks[0][0].persistentId, 13u);
    EXPECT_EQ(answers.cancels, 0);
    advance(1);
    // The delegate asked for the dismissal, and by now its animation is over, so home presents
    // nothing.
    EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(MediaPickerTest, CancelHandsNothingOver)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel button");
        // The new value is assigned to the same object, so the pointer handed to a picker stays
        // good while the old records are cleared.
        answers = Answers();
        present();
        // A song is picked first, so there is something that cancelling must not hand over.
        clickRow(0);
        if (byKey) {
            // The key is sent to the list, where a user's focus would be, so this also shows that
            // the list does not swallow Escape.
            list()->setFocus();
            QTest::keyClick(list(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(part<QPushButton>("mediaPickerCancel"), Qt::LeftButton);
        }
        EXPECT_EQ(answers.cancels, 1);
        EXPECT_TRUE(answers.picks.isEmpty());
        advance(1);
        EXPECT_EQ(home->presentedViewController(), nullptr);
    }
}

TEST_F(MediaPickerTest, TheFilterMatchesTitlesAndArtistsWithoutCaseOrAccents)
{
    present();
    struct Case
    {
        QString filter;
        QStringList shown;
    };
    // The filter is split at blanks and each word must be found in the title or the artist. "zebra
    // abba" finds Zebra by its title and its artist together, while Mamma Mia matches just the
    // second word. An Ä also matches a plain a.
    const Case cases[] = {
        {QStringLiteral("abba"), {QStringLiteral("Mamma Mia"), QStringLiteral("Zebra")}},
        {QStringLiteral("MAMMA"), {QStringLiteral("Mamma Mia")}},
        {QStringLiteral("arzte"), {QStringLiteral("Schrei nach Liebe")}},
        {QStringLiteral("  zebra   abba "), {QStringLiteral("Zebra")}},
        {QStringLiteral("plank"), {QStringLiteral("Plank Jam")}},
        {QString(),
         {QStringLiteral("Mamma Mia"), QStringLiteral("Zebra"), QStringLiteral("Schrei nach Liebe"),
          QStringLiteral("Plank Jam")}},
    };
    auto* field = part<QLineEdit>("mediaPickerFilter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        field->setText(c.filter);
        EXPECT_EQ(titles(picker->shownItems()), c.shown);
        EXPECT_FALSE(part<QLabel>("mediaPickerEmpty")->isVisible());
    }
    field->setText(QStringLiteral("abba"));
    EXPECT_EQ(status(), QStringLiteral("2 of 4 songs"));
    field->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(picker->shownItems().isEmpty());
    EXPECT_TRUE(part<QLabel>("mediaPickerEmpty")->isVisible());
    EXPECT_TRUE(part<QLabel>("mediaPickerEmpty")->text().contains(QStringLiteral("nothing like it")));

    // A pick hidden by the filter is still a pick.
    field->setText(QStringLiteral("zebra"));
    // Row 0 is Zebra under this filter and Mamma Mia under the next one. Both are handed over in
    // pick order although the last filter shows just one of them.
    clickRow(0);
    field->setText(QStringLiteral("mamma"));
    clickRow(0);
    picker->done();
    ASSERT_EQ(answers.picks.size(), 1);
    EXPECT_EQ(titles(answers.picks[0]), (QStringList{QStringLiteral("Zebra"), QStringLiteral("Mamma Mia")}));
}

TEST_F(MediaPickerTest, StaysUsableWhileTheLibraryIsStillLooking)
{
    const QList<MediaItem> all = fakes.musicLibrary->items;
    fakes.musicLibrary->items.clear();
    // From here on a reload stays unfinished until finishReload() is called, which keeps the sheet
    // in its searching state.
    fakes.musicLibrary->holdReloads = true;
    present();
    auto* busy = part<ActivityIndicator>("mediaPickerBusy");
    EXPECT_TRUE(busy->isAnimating());
    EXPECT_EQ(status(), QStringLiteral("Looking for songs…"));
    EXPECT_FALSE(
        part<QLabel>("mediaPickerEmpty")->text().contains(QStringLiteral("No songs"))); // not before it knows
    QTest::mouseClick(part<QPushButton>("mediaPickerCancel"), Qt::LeftButton);
    EXPECT_EQ(answers.cancels, 1); // the sheet answers while the library looks
    // The search ends after the sheet has already answered, and that late end must do no harm.
    fakes.musicLibrary->finishReload();

    answers = Answers();
    fakes.musicLibrary->items = all.mid(0, 2);
    present();
    clickRow(1);
    // Songs are already listed, so the status speaks of new songs instead of the text used for an
    // empty list.
    EXPECT_EQ(status(), QStringLiteral("Looking for new songs… · 1 picked"));
    // The look finds two more songs and loses the picked one.
    fakes.musicLibrary->items = {all[0], all[2], all[3]};
    fakes.musicLibrary->finishReload();
    EXPECT_FALSE(part<ActivityIndicator>("mediaPickerBusy")->isAnimating());
    EXPECT_EQ(titles(picker->shownItems()),
              (QStringList{QStringLiteral("Mamma Mia"), QStringLiteral("Schrei nach Liebe"),
                           QStringLiteral("Plank Jam")}));
    EXPECT_TRUE(picker->pickedItems().isEmpty());
    EXPECT_FALSE(part<QPushButton>("mediaPickerDone")->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("3 songs"));
}

TEST_F(MediaPickerTest, AnEmptyLibrarySaysWhereSongsComeFrom)
{
    fakes.musicLibrary->items.clear();
    present();
    EXPECT_TRUE(part<QLabel>("mediaPickerEmpty")->isVisible());
    // The search is over here, so the sheet tells where to put music, unlike the searching text
    // that stands there before the result is known.
    EXPECT_TRUE(part<QLabel>("mediaPickerEmpty")->text().contains(QStringLiteral("Music folder")));
    EXPECT_EQ(status(), QStringLiteral("0 songs"));
}

TEST_F(MediaPickerTest, APickerOfOneSongAnswersWithTheFirstClick)
{
    present(false);
    // With a single song the click is itself the answer, so there is nothing for Done to confirm.
    EXPECT_FALSE(part<QPushButton>("mediaPickerDone")->isVisible());
    clickRow(2);
    ASSERT_EQ(answers.picks.size(), 1);
    EXPECT_EQ(titles(answers.picks[0]), QStringList{QStringLiteral("Schrei nach Liebe")});
}

TEST_F(MediaPickerTest, KeysPickAsClicksDo)
{
    present();
    list()->setFocus();
    // Making a row current does not pick it. Space and Return do, and both songs stay picked
    // because several are allowed.
    list()->setCurrentIndex(list()->model()->index(3, 0));
    QTest::keyClick(list(), Qt::Key_Space);
    list()->setCurrentIndex(list()->model()->index(0, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(titles(picker->pickedItems()),
              (QStringList{QStringLiteral("Plank Jam"), QStringLiteral("Mamma Mia")}));
}

TEST_F(MediaPickerTest, TheNextAnswerDrivesTheSheetWithoutClicks)
{
    // The answer is set before the sheet opens, because it is used on opening. Songs come in the
    // order of these ids, and 999, which the library does not have, is left out.
    MediaPicker::setNextAnswer({14, 11, 999});
    present();
    ASSERT_EQ(answers.picks.size(), 1);
    EXPECT_EQ(titles(answers.picks[0]),
              (QStringList{QStringLiteral("Plank Jam"), QStringLiteral("Mamma Mia")}));

    answers = Answers();
    MediaPicker::setNextAnswerCancel();
    present();
    EXPECT_EQ(answers.cancels, 1);

    answers = Answers(); // used up: the next sheet waits for the user
    present();
    EXPECT_EQ(answers.cancels, 0);
    EXPECT_TRUE(answers.picks.isEmpty());
    EXPECT_NE(home->presentedViewController(), nullptr);
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_platform --gtest_filter=*Png*
TEST_F(MediaPickerTest, RendersToPng)
{
    // Without a folder the test is skipped, so a normal run writes no pictures.
    const QString folder = qEnvironmentVariable("MIDLINE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "MIDLINE_SHOTS names no folder";
    qApp->setStyleSheet(Bundle::main().text(QStringLiteral("theme.qss"))); // as the app starts
    const char* artists[] = {"ABBA", "Daft Punk", "Die Ärzte", "Fleetwood Mac", "Kraftwerk", "Queen"};
    const char* songs[] = {"Around the World",
                           "Dancing Queen",
                           "Don't Stop",
                           "Go Your Own Way",
                           "Harder, Better, Faster, Stronger",
                           "Mamma Mia",
                           "Radioactivity",
                           "The Model",
                           "Under Pressure",
                           "Westerland",
                           "Zebra Crossing at Dawn (Extended Mix)"};
    QList<MediaItem> items;
    // Titles repeat after eleven songs and artists change after four. The highest index, 21 / 4 =
    // 5, is the last of the six artists, so more than 24 songs would read past that array. The
    // last song has no artist, which brings the text for an unknown one into the picture.
    for (int i = 0; i < 22; ++i)
        items.append(MediaItem(quint64(100 + i), QString::fromUtf8(songs[i % 11]),
                               QStringLiteral("/m/%1.mp3").arg(i),
                               i == 21 ? QString() : QString::fromUtf8(artists[i / 4]), 150000 + i * 7919));
    auto shoot = [&](const QString& file) {
        QCoreApplication::sendPostedEvents(); // lays out what changed since the last pass
        shots::saveSizes(window, file);
    };
    for (const auto idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        const QString name = idiom == Device::Idiom::Pad ? QStringLiteral("_iPad") : QString();
        // The device kind is set before the sheet is built, and the file name carries it so that
        // the two rounds do not overwrite each other.
        Device::setIdiom(idiom);
        answers = Answers();
        // The songs are put back in each round because the second half of the round clears them.
        fakes.musicLibrary->items = items;
        present();
        clickRow(2);
        clickRow(0);
        clickRow(5);
        shoot(QStringLiteral("media-picker") + name);
        picker->setFilterText(QStringLiteral("queen"));
        shoot(QStringLiteral("media-picker-filtered") + name);
        picker->cancel();
        advance(1);

        // An empty library with a held reload gives the searching picture. Once the reload ends
        // with nothing found, the same sheet gives the empty one.
        fakes.musicLibrary->items.clear();
        fakes.musicLibrary->holdReloads = true;
        present();
        shoot(QStringLiteral("media-picker-looking") + name);
        fakes.musicLibrary->finishReload();
        // Released again so that the next round's first sheet finishes its search at once.
        fakes.musicLibrary->holdReloads = false;
        shoot(QStringLiteral("media-picker-empty") + name);
        picker->cancel();
        advance(1);
    }
    // The application's style sheet would otherwise stay for the tests that run after this one.
    qApp->setStyleSheet(QString());
}

} // namespace
