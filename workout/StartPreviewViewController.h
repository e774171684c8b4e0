/*
 * Declares a screen that acts as its own table data source, table delegate and scroll delegate, so
 * strip and table callbacks work on the same members. The session and exercise maps are filled
 * when the view loads, the pages and targets in a later step. m_iSelectedIndex then decides which
 * session's exercises the table shows.
 */
#pragma once
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class Button;
class Label;
class StartPreviewDayView;

// The session preview: a paged strip of one day page per session and the selected session's
// exercises with their targets. Start opens the exercise player on the selected session.
class StartPreviewViewController : public ViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public ScrollViewDelegate
{
    Q_OBJECT
public:
    explicit StartPreviewViewController(const QString& layoutName);
    ~StartPreviewViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Button actions.
    void BtnClickedStart();
    void BtnClickedBack();

    void Make_Busy();
    void Make_Ready();
    void getDataInfos();
    void addSessions();
    void arrangeSessions();
    void updateDataWhenScrollChanged();
    void removeAllViews();

    TableViewCell* createAndGetCell(int row, TableView& table);
    // Takes the list from selectedExerciseIds and an index that counts exercises from 0, without
    // the title row; an index out of range gives an empty string.
    QString getExerciseName(const QStringList& ids, int index) const;
    QString getExerciseReps(const QStringList& ids, int index) const;

    // Table data source and delegate.
    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    QString titleForHeaderInSection(TableView& table, int section) override;
    int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;

    // Scroll delegate.
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    // Outlets.
    Label* m_ctrlLblTitle = nullptr;
    Button* m_ctrlBtnBack = nullptr;
    Button* m_ctrlBtnStart = nullptr;
    ScrollView* m_ctrlScrollView = nullptr;
    TableView* m_ctrlTable = nullptr;

    // Zero-based; the matching key in m_DictSessionInfos is one higher.
    int m_iSelectedIndex = 0;
    // Maps a session number to its comma-separated exercise ids, for example "3" to "12,7".
    QMap<QString, QString> m_DictSessionInfos;
    QMap<QString, QString> m_DictExerciseInfos;
    std::optional<QMap<QString, QString>> m_DictTargetInfos; // none until the data load
    // A page's position is its session index. Entries turn null when their page is destroyed, so
    // test them before use.
    QList<QPointer<StartPreviewDayView>> m_arrSessionViews;

protected:
    void bindOutlets() override;

private:
    // Pages and lookups form their keys by counting up from 1, so the map's keys must run from 1
    // to this count without gaps.
    int sessionCount() const { return int(m_DictSessionInfos.size()); }
    QStringList selectedExerciseIds() const;
    bool m_bBusy = false;
};
