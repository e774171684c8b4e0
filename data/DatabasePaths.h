#pragma once
#include <QString>
#include <functional>

// Where the two databases are, filled in by the launch. The data layer reads them here so it
// needn't know who launched it.
class DatabasePaths
{
public:
    DatabasePaths() = delete;

    static QString exerciseDatabase(); // "" until the launch sets it
    static void setExerciseDatabase(const QString& path);
    // "" until the launch sets it. The first call after setUserDatabase(path, prepare) runs
    // prepare(path) once, so the file is ready before anyone opens it.
    static QString userDatabase();
    static void setUserDatabase(const QString& path);
    // The launch creates the file off its critical path: later, or on first use, whichever comes first.
    static void setUserDatabase(const QString& path, std::function<void(const QString&)> prepareOnFirstUse);
    // Runs a pending preparation now (nothing when there is none).
    static void prepareUserDatabase();
    // Both back to "", as before the launch.
    static void reset();
};
