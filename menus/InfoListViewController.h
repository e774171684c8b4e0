/*
 * Declares a menu screen that is data source and delegate of its own table, so the table asks this
 * object for counts, cells and heights and reports taps to it. The open methods share the private
 * push, which takes over the new screen's shared pointer.
 */
#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"

class Button;
class InfoListCellView;
class Label;

// The phone's information menu: general information, the exercise catalogue, feedback and
// about, each pushing its page.
class InfoListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit InfoListViewController(const QString& layoutName = QStringLiteral("InfoListViewController"));

    void viewDidLoad() override;

    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    QString titleForHeaderInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;

    // Gives a new cell for the row; heightForRowAtIndexPath deletes the one it measures.
    TableViewCell* createAndGetCell(int row, TableView& table);
    void Row_Selected(const IndexPath& indexPath);
    void openInfo();
    void openExerciseList();
    void openFeedback();
    void openMisc();
    void BtnClickedBack();

    // Null until bound, and tested before each use in viewDidLoad.
    TableView* m_ctrlTable = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    Button* m_ctrlBackBtn = nullptr;

protected:
    void bindOutlets() override;

private:
    void push(std::shared_ptr<ViewController> screen);
};
