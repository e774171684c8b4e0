#pragma once
#include <QObject>
#include <QString>

class QWidget;
class TableView;
class TableViewCell;
class ViewController;

// Stateless helpers of the screens: layout loading, table helpers, alerts.
class ScreenUtility
{
public:
    ScreenUtility() = delete;

    // The layout file's first top-level object of the class named like the file (or derived); null
    // when there is none. The caller owns it. Every call loads a fresh copy.
    static QWidget* getViewFromXib(const QString& name);
    template <typename T> static T* getViewFromXib(const QString& name)
    {
        QWidget* view = getViewFromXib(name);
        T* typed = qobject_cast<T*>(view);
        if (!typed)
            delete view;
        return typed;
    }
    // A reusable cell of the table, else the first cell of the layout file; stretched to the
    // table's width and laid out. Null when the file holds no cell.
    static TableViewCell* getTableCellFromXib(TableView& table, const QString& name);
    static void makeCellSeparatorFullLine(TableViewCell* cell);
    // An empty footer: no separators of empty rows below the last row.
    static void setEmptyTableFooter(TableView& table);
    // The cell around its content view takes the content view's colour, when that has one.
    static void fillCellWithContentColor(TableViewCell* cell);
    // A menu row is as high as its cell's layout: the height of a cell made only to be measured,
    // which is then deleted; -1 (the table's own row height) when there is no cell.
    static int heightOfMeasuringCell(TableViewCell* cell);

    // A one-button alert on parent; the button only closes it.
    static void displayAlertView(const QString& title, const QString& message, const QString& button,
                                 ViewController* parent);
};
