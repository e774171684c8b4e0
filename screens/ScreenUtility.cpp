/*
 * Loads layout files into widgets and adjusts tables and their cells for the screens. Both loaders
 * own the top-level objects of the layout they read: they keep the first that fits and delete the
 * others, so the caller gets one widget or null and has nothing else to clean up. For a cell the
 * table's reusable ones are asked first, and the layout is read when there is none.
 */
#include "screens/ScreenUtility.h"

#include "platform/Alert.h"
#include "platform/LayoutLoader.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QWidget>

QWidget* ScreenUtility::getViewFromXib(const QString& name)
{
    QList<QWidget*> objects = LayoutLoader::loadTopLevel(name);
    QWidget* found = nullptr;
    for (QWidget* object : objects) {
        if (!found && LayoutLoader::inherits(object, name))
            found = object;
        else
            delete object;
    }
    return found;
}

TableViewCell* ScreenUtility::getTableCellFromXib(TableView& table, const QString& name)
{
    // The layout's name doubles as the reuse identifier.
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(name);
    if (!cell) {
        QList<QWidget*> objects = LayoutLoader::loadTopLevel(name);
        for (QWidget* object : objects) {
            auto* candidate = qobject_cast<TableViewCell*>(object);
            if (!cell && candidate)
                cell = candidate;
            else
                delete object;
        }
    }
    if (!cell)
        return nullptr;
    cell->resize(table.width(), cell->height());
    // Comes after the resize, so that the subviews are placed for the table's width and not for
    // the width in the layout file.
    cell->layoutSubviewsNow();
    return cell;
}

void ScreenUtility::makeCellSeparatorFullLine(TableViewCell* cell)
{
    if (!cell)
        return;
    cell->setSeparatorInset(QMargins());
    cell->setLayoutMargins(QMargins());
    cell->setPreservesSuperviewLayoutMargins(false);
}

void ScreenUtility::setEmptyTableFooter(TableView& table)
{
    auto* footer = new QWidget;
    // An empty rectangle, so the footer takes up no room itself.
    View::setFrame(footer, QRect());
    table.setTableFooterView(footer);
}

int ScreenUtility::heightOfMeasuringCell(TableViewCell* cell)
{
    if (!cell)
        return -1;
    const int height = cell->height();
    delete cell; // never shown
    return height;
}

void ScreenUtility::fillCellWithContentColor(TableViewCell* cell)
{
    const QColor content = View::backgroundColor(cell->contentView());
    // An invalid colour means the content view has none to give, and the cell keeps its own.
    if (content.isValid())
        View::setBackgroundColor(cell, content);
}

void ScreenUtility::displayAlertView(const QString& title, const QString& message, const QString& button,
                                     ViewController* parent)
{
    Alert::show(parent, title, message, {button});
}
