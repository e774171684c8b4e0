/*
 * Declares a list that serves as both levels of a hierarchy, told apart by the sign of one number.
 * A group row leads to a new instance with its number set, an app row to a page for that app, and
 * both are pushed on the same navigation controller.
 */
#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QVariantList>

class Button;
class Label;
class TextView;

// The other apps in two levels: the groups of "OtherApps.plist" (a negative group number), or
// the apps of one group. Each list reads the file when it is made.
class OtherAppListViewCtrler : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit OtherAppListViewCtrler(const QString& layoutName = QStringLiteral("OtherAppListViewCtrler"));

    // Set it before the view loads: the title is written once at that point, and the setter
    // refreshes neither the title nor the table.
    int m_iGroupNumber = -1;
    int getM_iGroupNumber() const { return m_iGroupNumber; }
    void setM_iGroupNumber(int groupNumber) { m_iGroupNumber = groupNumber; }
    // Refers to this object's own list, so the reference must not outlive the controller.
    const QVariantList& otherApps() const { return m_otherApps; }

    void viewDidLoad() override;
    // Can run many times; it changes the description's height only when the text needs another
    // one.
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(TableView& table, const IndexPath& indexPath) override;

    void Row_Selected(const IndexPath& indexPath);
    void Display_Sub_Group(int groupNumber);
    void BtnClickedEMail();
    void BtnClickedBack();

    TableView* m_ctrlTable = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    TextView* m_ctrlTxtDesc = nullptr;
    Button* m_ctrlBtnJoin = nullptr;
    Button* m_ctrlBackBtn = nullptr;

protected:
    void bindOutlets() override;

private:
    // Filled in the constructor and left unchanged after that, so the table's row numbers stay
    // valid as indexes into it.
    QVariantList m_otherApps;
};
