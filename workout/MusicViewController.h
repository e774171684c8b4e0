/*
 * Declares a screen that is data source and delegate for a table and delegate of the song picker
 * it presents. The two switches hold the state on screen, and the handlers read it back through
 * outlet pointers that are null until bindOutlets() has run.
 */
#pragma once
#include "platform/MediaPicker.h"
#include "platform/Services.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QList>

class Button;
class Label;
class Switch;

// Background music for the workouts: music on or off (asking for the music library the first
// time), shuffle, the song choice and the list of chosen songs.
class MusicViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public MediaPickerDelegate
{
    Q_OBJECT
public:
    explicit MusicViewController(const QString& layoutName = QStringLiteral("MusicViewController"));

    void viewDidLoad() override;

    // Actions.
    void musicSwitched();
    void shuffleSwitched();
    void BtnClickedSelectSongs();
    void BtnClickedBack();

    // Enables shuffle and song choice to match the music switch; stores nothing.
    void doWhenMusicSwitchChanged();
    // True means an answer is pending and the caller must leave the setting alone for now.
    bool requestMusicAuthorization();
    void checkAndShowMusicDisabledAlert();
    MediaItem getSong(quint64 persistentId) const;
    // Empty when the library has no song for the id.
    QString getSongTitle(quint64 persistentId) const;

    // Song-picker answers.
    void mediaPicker(MediaPicker& picker, const QList<MediaItem>& mediaItemCollection) override;
    void mediaPickerDidCancel(MediaPicker& picker) override;

    // Table answers.
    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;

    // Outlets.
    Label* m_ctrlText1 = nullptr;
    // Its rows mirror AppContext's selected songs, so a change there needs a reloadData().
    TableView* m_ctrlTable = nullptr;
    Switch* m_ctrlIsMusic = nullptr;
    Switch* m_ctrlIsShuffle = nullptr;
    Label* m_ctrlLblSettings = nullptr;
    Label* m_ctrlLblMusic = nullptr;
    Label* m_ctrlLblShuffle = nullptr;
    Label* m_ctrlLblCurSelected = nullptr;
    Button* m_ctrlBtnSelectSongs = nullptr;
    Button* m_ctrlBtnBack = nullptr;

protected:
    void bindOutlets() override;
};
