#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"

class Button;
class ImageView;
class Label;
class TextView;

// The results of one exercise: its name, description and pictures, then eight rows: the date of
// the latest result, six statistics and a row that opens the chart of daily totals.
class ExerciseResultDetailViewController : public ViewController,
                                           public TableViewDataSource,
                                           public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ExerciseResultDetailViewController(
        const QString& layoutName = QStringLiteral("ExerciseResultDetailViewController"));

    void setM_iExerciseId(int exerciseId) { m_iExerciseId = exerciseId; }

    void viewDidLoad() override;
    void setValues();
    QString getCellValue(int index) const;
    TableViewCell* createAndGetCell(int row, TableView& table);
    void Row_Selected(const IndexPath& indexPath);
    void BtnClickedBack();

    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    QString titleForHeaderInSection(TableView& table, int section) override;
    int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;

    // Outlets.
    TableView* m_ctrlTable = nullptr;
    Button* m_ctrlBtnBack = nullptr;
    Label* m_ctrlLblName = nullptr;
    TextView* m_ctrlLblDesc = nullptr;
    ImageView* m_ctrlImgExercise = nullptr;

    // The table's strings, computed once when the view loads.
    QString m_strDateLastComplete;
    QString m_strInitialReps;
    QString m_strMinReps;
    QString m_strMaxReps;
    QString m_strAvgReps;
    QString m_strPercentImprovement;
    QString m_strTotalReps;

    int m_iExerciseId = 0;

protected:
    void bindOutlets() override;
};
