/*
 * Joins a table's data source and its delegate in one controller, with m_type choosing which of
 * two menus it serves. A caller creates it, sets the type and then shows it; taps lead through
 * Row_Selected() to an open method that fills m_ctrlRightView. The outlets start as null, which is
 * why the code that uses them tests them first.
 */
#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <memory>

class ActivityIndicator;
class Button;

// The tablet's menu: rows on the left, the last tapped row's screen as a child in the right pane.
// Type 1 lists the settings, type 3 the information pages.
class SplitterViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SplitterViewController(const QString& layoutName = QStringLiteral("SplitterViewController"));

    void viewDidLoad() override;

    int m_iType() const { return m_type; }
    // Only stores the number and reloads nothing, so it belongs before the table is filled.
    void setM_iType(int type) { m_type = type; }

    void BtnClickedBack();
    // Returns null if the loaded cell is not a SplitterCellView.
    TableViewCell* createAndGetCell(int row, TableView& table);
    // Reads just the row, as the table has a single section.
    void Row_Selected(const IndexPath& indexPath);
    void addRightViewCtrler(std::shared_ptr<ViewController> controller);
    // Leaves the pane empty; addRightViewCtrler() calls it itself before adding a screen.
    void removeAddedViewCtrler();
    // Settings.
    void openSessionSelector();
    void openReminder();
    void openGenderSelect();
    void openDifficulty();
    void openMusic();
    // Information.
    void openInfo();
    void openExerciseList();
    void openFeedback();
    void openMisc();

    // Table answers.
    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    QString titleForHeaderInSection(TableView& table, int section) override;
    int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;

    // Outlets.
    ActivityIndicator* m_ctrlActivity = nullptr;
    TableView* m_ctrlTable = nullptr;
    Button* m_ctrlBackBtn = nullptr;
    QWidget* m_ctrlRightView = nullptr;

protected:
    void bindOutlets() override;
    void viewDidLayoutSubviews() override;

private:
    // 0 matches neither menu, so the table has no rows until a type is set.
    int m_type = 0;
};
