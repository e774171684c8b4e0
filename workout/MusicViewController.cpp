/*
 * Runs a settings screen whose two switches, song picker and song table work on state shared
 * through AppContext, Preferences and the music services. When music is turned on, musicSwitched()
 * first goes through the library's authorization; it stores the setting and starts the player once
 * the status is known, and a refusal sends the switch back to off through the same method. Picked
 * songs are handed to AppContext and come back as the table's rows, their titles looked up in the
 * library by persistent id. Each outlet is tested before use, so a layout may leave one out.
 */
#include "workout/MusicViewController.h"

#include "data/AppContext.h"
#include "data/AppSheetTexts.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/Switch.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"

#include <QHBoxLayout>
#include <memory>

namespace {
std::shared_ptr<MusicLibrary> library()
{
    return Services::get().musicLibrary;
}

// A missing library counts as Denied, so callers need no null test of their own and the music
// switch goes back to off without one.
MusicLibrary::Authorization libraryStatus()
{
    const auto music = library();
    return music ? music->authorizationStatus() : MusicLibrary::Authorization::Denied;
}

// The platform's plain cell: one label filling the row.
class MusicCellView : public TableViewCell
{
public:
    explicit MusicCellView(QWidget* parent = nullptr) : TableViewCell(parent)
    {
        setReuseIdentifier(QStringLiteral("MusicCellView"));
        setObjectName(QStringLiteral("MusicCellView"));
        resize(320, 44);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        textLabel = new Label(this);
        textLabel->setObjectName(QStringLiteral("textLabel"));
        textLabel->setFontName(QStringLiteral("System"), 17);
        row->addWidget(textLabel);
    }
    Label* textLabel = nullptr;
};
} // namespace

MusicViewController::MusicViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("musicSwitched"), [this] { musicSwitched(); });
    addAction(QStringLiteral("shuffleSwitched"), [this] { shuffleSwitched(); });
    addAction(QStringLiteral("BtnClickedSelectSongs"), [this] { BtnClickedSelectSongs(); });
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void MusicViewController::bindOutlets()
{
    OUTLET(m_ctrlText1);
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlIsMusic);
    OUTLET(m_ctrlIsShuffle);
    OUTLET(m_ctrlLblSettings);
    OUTLET(m_ctrlLblMusic);
    OUTLET(m_ctrlLblShuffle);
    OUTLET(m_ctrlLblCurSelected);
    OUTLET(m_ctrlBtnSelectSongs);
    OUTLET(m_ctrlBtnBack);
}

void MusicViewController::viewDidLoad()
{
    AppContext* app = AppContext::shared();
    if (m_ctrlText1)
        m_ctrlText1->setText(L("Lang_MusicHelp"));
    // Without an AppContext both switches start off. Loading asks for no authorization, even when
    // music is stored as on; that waits for musicSwitched().
    if (m_ctrlIsMusic)
        m_ctrlIsMusic->setOn(app && app->musicOn(), false);
    if (m_ctrlIsShuffle)
        m_ctrlIsShuffle->setOn(app && app->shuffleOn(), false);
    if (m_ctrlLblSettings)
        m_ctrlLblSettings->setText(L("Lang_Music_Settings"));
    if (m_ctrlLblMusic)
        m_ctrlLblMusic->setText(L("Lang_Music_Music"));
    if (m_ctrlLblShuffle)
        m_ctrlLblShuffle->setText(L("Lang_Music_Shuffle"));
    if (m_ctrlLblCurSelected)
        m_ctrlLblCurSelected->setText(L("Lang_Music_CurSelected"));
    if (m_ctrlBtnSelectSongs)
        m_ctrlBtnSelectSongs->setTitle(L("Lang_Music_SelectNewSongs"));
    if (m_ctrlBtnBack)
        m_ctrlBtnBack->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);

    if (Device::isPad() && m_ctrlBtnBack)
        m_ctrlBtnBack->setHidden(true);

    // Titles of the chosen songs come from the library, which may still be looking through its folder.
    if (const auto music = library()) {
        // With this as the context object, Qt drops the connection when the controller is
        // destroyed, so the lambda can't run on a dead screen. Titles the library didn't know at
        // first were shown empty; this reload fills them in.
        connect(music.get(), &MusicLibrary::songsChanged, this, [this] {
            if (m_ctrlTable)
                m_ctrlTable->reloadData();
        });
    }

    // Has to follow the setOn() above, because it copies the switch's value to the controls that
    // depend on it.
    doWhenMusicSwitchChanged();
}

void MusicViewController::doWhenMusicSwitchChanged()
{
    const bool on = m_ctrlIsMusic && m_ctrlIsMusic->isOn();
    if (m_ctrlIsShuffle)
        m_ctrlIsShuffle->setEnabled(on);
    if (m_ctrlBtnSelectSongs)
        m_ctrlBtnSelectSongs->setEnabled(on);
}

// Runs on a flip of the switch and is called again by the authorization steps. Flip to on with the
// status undecided: the request returns true and this call ends; once access is granted the method
// runs a second time, finds the status settled, stores "Music On" as true and plays.
void MusicViewController::musicSwitched()
{
    doWhenMusicSwitchChanged();
    if (m_ctrlIsMusic && m_ctrlIsMusic->isOn() && requestMusicAuthorization())
        return; // the answer decides

    // Read again: a refusal known already has turned the switch off meanwhile.
    const bool on = m_ctrlIsMusic && m_ctrlIsMusic->isOn();
    // After a refusal known beforehand, the nested call from checkAndShowMusicDisabledAlert() has
    // already stored false and stopped the player; this pass then repeats the same values.
    if (AppContext* app = AppContext::shared())
        app->setMusicOn(on);
    Preferences& preferences = Preferences::standard();
    preferences.setBool(QStringLiteral("Music On"), on);
    preferences.synchronize();
    if (const auto& player = Services::get().musicPlayer) {
        if (on)
            player->play();
        else
            player->stop();
    }
}

// Returns true only while an answer is still to come. With the status settled, or no library at
// all, it returns false after letting checkAndShowMusicDisabledAlert() turn the switch off if
// access is lacking, so the caller must read the switch again.
bool MusicViewController::requestMusicAuthorization()
{
    const auto music = library();
    if (!music || music->authorizationStatus() != MusicLibrary::Authorization::NotDetermined) {
        checkAndShowMusicDisabledAlert();
        return false;
    }
    // The answer keeps the screen alive until it has been handled, also after a pop.
    auto self = std::static_pointer_cast<MusicViewController>(shared_from_this());
    // The status passed to the callback is ignored; the handler asks the library afresh when
    // dispatchMain runs it.
    music->requestAuthorization([self](MusicLibrary::Authorization) {
        dispatchMain([self] {
            // The switch may have been turned off while the question was open. Then this test
            // fails, the check below returns at once, and the stored "off" stands.
            if (self->m_ctrlIsMusic && self->m_ctrlIsMusic->isOn() &&
                libraryStatus() == MusicLibrary::Authorization::Authorized)
                self->musicSwitched();
            self->checkAndShowMusicDisabledAlert();
        });
    });
    return true;
}

void MusicViewController::checkAndShowMusicDisabledAlert()
{
    if (!m_ctrlIsMusic || !m_ctrlIsMusic->isOn())
        return;
    if (libraryStatus() == MusicLibrary::Authorization::Authorized) {
        Log::write(QStringLiteral("Music Permission Granted"));
        return;
    }
    // The switch must be off before musicSwitched() runs. Left on, that call would request
    // authorization, land here again and recurse without end.
    m_ctrlIsMusic->setOn(false, false);
    musicSwitched();
    ScreenUtility::displayAlertView(L("Lang_Music_Disabled_Warning_Title"),
                                    L("Lang_Music_Disabled_Warning_Body"), L("Lang_OK"), this);
}

void MusicViewController::shuffleSwitched()
{
    const bool on = m_ctrlIsShuffle && m_ctrlIsShuffle->isOn();
    if (AppContext* app = AppContext::shared())
        app->setShuffleOn(on);
    Preferences& preferences = Preferences::standard();
    preferences.setBool(QStringLiteral("Shuffle On"), on);
    preferences.synchronize();
    // The mode goes straight to the player as well, so the change doesn't depend on music being
    // restarted.
    if (const auto& player = Services::get().musicPlayer)
        player->setShuffleMode(on ? MusicPlayer::Shuffle::Songs : MusicPlayer::Shuffle::Off);
}

void MusicViewController::BtnClickedSelectSongs()
{
    auto picker = std::make_shared<MediaPicker>(MediaPicker::MediaType::Music);
    picker->setAllowsPickingMultipleItems(true);
    picker->setTexts(AppSheetTexts::mediaPicker());
    // Both answer methods clear this delegate before dismissing, so the picker can't report to
    // this screen a second time.
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void MusicViewController::BtnClickedBack()
{
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void MusicViewController::mediaPicker(MediaPicker& picker, const QList<MediaItem>& mediaItemCollection)
{
    picker.setDelegate(nullptr);
    dismissViewControllerAnimated(true);
    if (AppContext* app = AppContext::shared()) {
        // The stored songs are read back before the table reloads, since the rows are built from
        // app->selectedSongs() and not from the picker's list.
        app->StoreSongsInFile(mediaItemCollection);
        app->ReadSongsFromFile();
    }
    if (m_ctrlTable)
        m_ctrlTable->reloadData();
}

void MusicViewController::mediaPickerDidCancel(MediaPicker& picker)
{
    picker.setDelegate(nullptr);
    dismissViewControllerAnimated(true);
}

MediaItem MusicViewController::getSong(quint64 persistentId) const
{
    const auto music = library();
    return music ? music->songWithPersistentId(persistentId) : MediaItem();
}

// A persistent id of 0 marks a song that wasn't found, which is also how a default MediaItem from
// getSong() is treated when there is no library. Such a row stays in the table with an empty
// title.
QString MusicViewController::getSongTitle(quint64 persistentId) const
{
    const MediaItem song = getSong(persistentId);
    return song.persistentId == 0 ? QStringLiteral("") : song.title;
}

int MusicViewController::numberOfSectionsInTableView(TableView& table)
{
    return 1;
}

int MusicViewController::numberOfRowsInSection(TableView& table, int section)
{
    AppContext* app = AppContext::shared();
    return app ? int(app->selectedSongs().size()) : 0;
}

TableViewCell* MusicViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // MusicCellView has no Q_OBJECT macro, so qobject_cast can't be used for it. The result is
    // null when no cell is waiting for reuse, or when the cell is of another class; a new one is
    // made then.
    auto* cell = dynamic_cast<MusicCellView*>(
        table.dequeueReusableCellWithIdentifier(QStringLiteral("MusicCellView")));
    if (!cell)
        cell = new MusicCellView;
    AppContext* app = AppContext::shared();
    // The list is shared and may have changed since the row count was given, and QList::at() must
    // not be called out of range.
    if (app && indexPath.row >= 0 && indexPath.row < app->selectedSongs().size())
        cell->textLabel->setText(getSongTitle(app->selectedSongs().at(indexPath.row)));
    cell->textLabel->setTextColor(QColor(85, 85, 85)); // the platform's dark grey
    View::setBackgroundColor(cell, Qt::transparent);
    return cell;
}
