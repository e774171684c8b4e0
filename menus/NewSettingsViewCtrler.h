/*
 * Declares a view controller that is also the data source and delegate of a table, so the table's
 * questions and taps land in one object. Cells come from createAndGetCell for measuring and for
 * display alike, and a selection ends in the private push.
 */
#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"

class ActivityIndicator;
class Button;
class Label;

// The phone's settings menu: five rows, each pushing its settings screen.
class NewSettingsViewCtrler : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit NewSettingsViewCtrler(const QString& layoutName = QStringLiteral("NewSettingsViewCtrler"));
    ~NewSettingsViewCtrler() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void BtnClickedBack();
    // Returns null when no cell of the right class can be loaded, so callers have to allow for it.
    TableViewCell* createAndGetCell(int row, TableView& table);
    // Takes rows 0 to 4; another row is ignored.
    void Row_Selected(const IndexPath& indexPath);
    void openGenderSelect();
    void openSessionSelector();
    void openReminder();
    void openDifficulty();
    void openMusic();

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
    // Null if the layout has no such outlet; the code checks it before use.
    TableView* m_ctrlTable = nullptr;
    Button* m_ctrlBackBtn = nullptr;
    Label* m_ctrlLblTitle = nullptr;

protected:
    void bindOutlets() override;

private:
    // Takes the shared pointer by value, so the caller can hand over a new screen without keeping
    // it.
    void push(std::shared_ptr<ViewController> screen);
};
