#include "data/Utility.h"

#include "app/ExercisesAppDelegate.h"
#include "data/SqliteDatabase.h"
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/LayoutLoader.h"
#include "platform/Preferences.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QWidget>

QWidget* Utility::getViewFromXib(const QString& name)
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

TableViewCell* Utility::getTableCellFromXib(TableView& table, const QString& name)
{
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
    cell->layoutSubviewsNow();
    return cell;
}

void Utility::makeCellSeparatorFullLine(TableViewCell* cell)
{
    if (!cell)
        return;
    cell->setSeparatorInset(QMargins());
    cell->setLayoutMargins(QMargins());
    cell->setPreservesSuperviewLayoutMargins(false);
}

void Utility::setEmptyTableFooter(TableView& table)
{
    auto* footer = new QWidget;
    View::setFrame(footer, QRect());
    table.setTableFooterView(footer);
}

void Utility::fillCellWithContentColor(TableViewCell* cell)
{
    const QColor content = View::backgroundColor(cell->contentView());
    if (content.isValid())
        View::setBackgroundColor(cell, content);
}

void Utility::saveInDefault(const QString& key, const QVariant& value)
{
    Preferences::standard().setValue(key, value);
    Preferences::standard().synchronize();
}

QString Utility::getFromDefault(const QString& key)
{
    const QString value = Preferences::standard().stringForKey(key);
    return value.isNull() ? QStringLiteral("") : value;
}

bool Utility::canDisplayNews()
{
    return getFromDefault(QStringLiteral("NEWS_APP_STATUS3")) != QLatin1String("OVER");
}

QString Utility::getUserDataPath()
{
    ExercisesAppDelegate* app = ExercisesAppDelegate::shared();
    return app ? app->userDataDBPath() : QString();
}

QString Utility::getResourseDatabasePath()
{
    return Bundle::main().pathForResource(QStringLiteral("Exercise.sql"));
}

QString Utility::Get_SQL_StringField(sqlite3_stmt* statement, int column)
{
    return SqliteStatement::text(statement, column);
}

void Utility::displayAlertView(const QString& title, const QString& message, const QString& button,
                               ViewController* parent)
{
    Alert::show(parent, title, message, {button});
}
