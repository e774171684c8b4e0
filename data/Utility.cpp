/*
 * Thin static helpers over the preferences, the database paths and the statement text reader,
 * which keep no state of their own.
 */
#include "data/Utility.h"

#include "data/DatabasePaths.h"
#include "data/SqliteDatabase.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"

void Utility::saveInDefault(const QString& key, const QVariant& value)
{
    Preferences::standard().setValue(key, value);
    // Synchronises after every single value, so writing many values in a loop repeats this step
    // each time.
    Preferences::standard().synchronize();
}

QString Utility::getFromDefault(const QString& key)
{
    const QString value = Preferences::standard().stringForKey(key);
    // Turns null into an empty text, so callers can compare the result directly.
    return value.isNull() ? QStringLiteral("") : value;
}

bool Utility::canDisplayNews()
{
    // An absent flag reads as "" and therefore allows the news; only the exact text "OVER" stops
    // it.
    return getFromDefault(QStringLiteral("NEWS_APP_STATUS3")) != QLatin1String("OVER");
}

QString Utility::getUserDataPath()
{
    return DatabasePaths::userDatabase();
}

QString Utility::getResourseDatabasePath()
{
    return Bundle::main().pathForResource(QStringLiteral("Exercise.sql"));
}

QString Utility::Get_SQL_StringField(sqlite3_stmt* statement, int column)
{
    return SqliteStatement::text(statement, column);
}
