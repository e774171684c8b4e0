/*
 * Shows a two-level list with one class. With a negative group number the rows are groups, and a
 * tap pushes another instance of this class with the row as its group number; from 0 up the rows
 * are the apps of that group, and a tap pushes a page for the app. The data is loaded in the
 * constructor. The group number has to be set before the view loads, because the title, the row
 * count, the cells and the taps all depend on it.
 */
#include "menus/OtherAppListViewCtrler.h"

#include "data/OtherAppsList.h"
#include "menus/MenuLinks.h"
#include "menus/OtherAppListCellView.h"
#include "menus/OtherAppViewController.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "screens/ScreenUtility.h"

// A parent's row number is used as an index into this instance's own copy of the data, so both
// loads must give the groups in the same order.
OtherAppListViewCtrler::OtherAppListViewCtrler(const QString& layoutName)
    : ViewController(layoutName), m_otherApps(OtherAppsList::load())
{
    addAction(QStringLiteral("BtnClickedEMail"), [this] { BtnClickedEMail(); });
    addAction(QStringLiteral("BtnClickedBack"), [this] { BtnClickedBack(); });
}

void OtherAppListViewCtrler::bindOutlets()
{
    OUTLET(m_ctrlTable);
    OUTLET(m_ctrlLblTitle);
    OUTLET(m_ctrlTxtDesc);
    OUTLET(m_ctrlBtnJoin);
    OUTLET(m_ctrlBackBtn);
}

void OtherAppListViewCtrler::viewDidLoad()
{
    if (m_ctrlLblTitle) {
        // A negative number takes the fixed title from the string table; number 2 takes the
        // GroupName of the group shown in row 2 of the parent list.
        m_ctrlLblTitle->setText(m_iGroupNumber < 0
                                    ? L("Lang_OtherAppList_Title")
                                    : OtherAppsList::text(OtherAppsList::group(m_otherApps, m_iGroupNumber),
                                                          QStringLiteral("GroupName")));
    }
    if (m_ctrlTxtDesc)
        m_ctrlTxtDesc->setText(L("Lang_OtherAppList_Desc"));
    if (m_ctrlBtnJoin)
        m_ctrlBtnJoin->setTitle(L("Lang_OtherAppList_JOIN"));
    if (m_ctrlBackBtn)
        m_ctrlBackBtn->setTitle(L("RETURN"));
    if (m_ctrlTable)
        ScreenUtility::setEmptyTableFooter(*m_ctrlTable);
}

void OtherAppListViewCtrler::viewDidLayoutSubviews()
{
    // The description takes the height its text needs at the current width, the list the rest.
    if (m_ctrlTxtDesc && m_ctrlTxtDesc->width() > 0) {
        // The current width is kept and only the height of the answer is used.
        const int height = m_ctrlTxtDesc->sizeThatFits(QSize(m_ctrlTxtDesc->width(), 0)).height();
        // Setting the height can start another layout pass, which comes back here; the comparison
        // ends that once the height fits.
        if (height != m_ctrlTxtDesc->height())
            m_ctrlTxtDesc->setFixedHeight(height);
    }
}

int OtherAppListViewCtrler::numberOfSectionsInTableView(TableView& table)
{
    return 1;
}

int OtherAppListViewCtrler::numberOfRowsInSection(TableView& table, int section)
{
    // The count has to follow the same split as the cells: groups for a negative number, otherwise
    // the apps of that group.
    return OtherAppsList::rowCount(m_otherApps, m_iGroupNumber);
}

TableViewCell* OtherAppListViewCtrler::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    auto* cell = qobject_cast<OtherAppListCellView*>(
        ScreenUtility::getTableCellFromXib(table, QStringLiteral("OtherAppListCellView")));
    // A plain empty cell stands in when the layout gives no cell of this class, so the table still
    // gets a cell for the row.
    if (!cell)
        return new TableViewCell;
    // The pointers may still be null after loading, so they are looked up here before the row is
    // filled.
    if (!cell->m_ctrlTitle || !cell->m_ctrlImage)
        cell->bindOutlets();
    QString title;
    QString image;
    // Row 3 at the top level shows the name and image of group 3; with group number 1 it shows the
    // name and icon of app 3 in group 1.
    if (m_iGroupNumber < 0) {
        const QVariantMap group = OtherAppsList::group(m_otherApps, indexPath.row);
        title = OtherAppsList::text(group, QStringLiteral("GroupName"));
        image = OtherAppsList::text(group, QStringLiteral("GroupImage"));
    } else {
        const QVariantMap app = OtherAppsList::app(m_otherApps, m_iGroupNumber, indexPath.row);
        title = OtherAppsList::text(app, QStringLiteral("AppName"));
        image = OtherAppsList::text(app, QStringLiteral("AppIcon"));
    }
    if (cell->m_ctrlTitle)
        cell->m_ctrlTitle->setText(title);
    // An empty name sets a null pixmap, which clears the picture, without asking the bundle.
    if (cell->m_ctrlImage)
        cell->m_ctrlImage->setImage(image.isEmpty() ? QPixmap() : Bundle::main().image(image));
    ScreenUtility::fillCellWithContentColor(cell);
    return cell;
}

void OtherAppListViewCtrler::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath)
{
    // Not deselected: the row stays highlighted when the user comes back.
    Row_Selected(indexPath);
}

void OtherAppListViewCtrler::accessoryButtonTappedForRowWithIndexPath(TableView& table,
                                                                      const IndexPath& indexPath)
{
    Row_Selected(indexPath);
}

void OtherAppListViewCtrler::Row_Selected(const IndexPath& indexPath)
{
    // Must test the sign just as cellForRowAtIndexPath does, or a tap would open something other
    // than the row shows.
    if (m_iGroupNumber < 0) {
        Display_Sub_Group(indexPath.row);
        return;
    }
    auto page = std::make_shared<OtherAppViewController>(QStringLiteral("OtherAppViewController"));
    // Handed over before the push, because the page fills its controls from this map when its view
    // loads.
    page->setMAppDict(OtherAppsList::app(m_otherApps, m_iGroupNumber, indexPath.row));
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
}

void OtherAppListViewCtrler::Display_Sub_Group(int groupNumber)
{
    auto list = std::make_shared<OtherAppListViewCtrler>(QStringLiteral("OtherAppListViewCtrler"));
    // Set before the push, since viewDidLoad of the new list picks its title by it. Row 0 gives
    // group 0, which is a real group and not the top level.
    list->setM_iGroupNumber(groupNumber);
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(list, true);
}

void OtherAppListViewCtrler::BtnClickedEMail()
{
    // Opens the link kept under this string key; no mail is composed here.
    MenuLinks::openLink(L("Lang_Rate_App_url_IOS11"));
}

void OtherAppListViewCtrler::BtnClickedBack()
{
    // Goes back one level: from a group's apps to the groups, and from the groups to the screen
    // below them. Without a navigation controller the tap does nothing.
    if (NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
