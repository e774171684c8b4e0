#pragma once
#include <QString>
#include <QVariant>
#include <sqlite3.h>

// Stateless helpers of the data layer: preferences flags, database paths, text columns. The
// helpers that touch widgets are in ScreenUtility.
class Utility
{
public:
    Utility() = delete;

    static void saveInDefault(const QString& key, const QVariant& value); // stores and synchronises
    static QString getFromDefault(const QString& key);                    // "" when absent
    static bool canDisplayNews();

    static QString getUserDataPath();
    static QString getResourseDatabasePath(); // "" when the bundle lacks it
    static QString Get_SQL_StringField(sqlite3_stmt* statement, int column);
};
