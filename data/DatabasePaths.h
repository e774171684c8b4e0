#pragma once
#include <QString>

// Where the two databases are, filled in by the launch. The data layer reads them here so it
// needn't know who launched it.
class DatabasePaths
{
public:
    DatabasePaths() = delete;

    static QString exerciseDatabase(); // "" until the launch sets it
    static void setExerciseDatabase(const QString& path);
    static QString userDatabase(); // "" until the launch sets it
    static void setUserDatabase(const QString& path);
    // Both back to "", as before the launch.
    static void reset();
};
