#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "results/ImagePreloaderDelegate.h"

#include <memory>
#include <vector>

class Button;
class ImagePreloader;
class Label;
struct ImageCellInfo;

// The exercises of the gender's list, sorted by name, each with its icon. Type 1 is the catalogue
// (a row opens the exercise's page), type 2 the results list (a row opens its results). Icons are
// decoded off the main thread for a window of rows around the first visible one.
class ExerciseListViewController : public ViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public ImagePreloaderDelegate
{
    Q_OBJECT
public:
    explicit ExerciseListViewController(
        const QString& layoutName = QStringLiteral("ExerciseListViewController"));
    ~ExerciseListViewController() override;

    void setM_iType(int type) { m_iType = type; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void getAllRecords();
    void initiateImagePreload();
    TableViewCell* createAndGetCell(int row, TableView& table);
    void Row_Selected(const IndexPath& indexPath);
    void BtnClickedBack();
    void cleanUp();

    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    QString titleForHeaderInSection(TableView& table, int section) override;
    int heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(TableView& table) override;

    QString fileForLoadingAtIndex(int row) override;
    void onImageLoadingComplete(LoadedImage& record) override;

    int m_iType = 0;
    std::vector<std::unique_ptr<ImageCellInfo>> m_arrRecords; // the owner of every row record
    std::shared_ptr<ImagePreloader> m_ImagePreloader;

    // Outlets.
    TableView* m_ctrlTable = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    Button* backButton = nullptr;

    static constexpr int kRowHeight = 90;

protected:
    void bindOutlets() override;
};
