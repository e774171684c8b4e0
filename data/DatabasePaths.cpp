/*
 * Holds the two database paths and at most one pending preparation of the user database. Setting
 * the user path stores the preparation beside it, and the first read of that path takes it out and
 * runs it before the path is returned. Reading the exercise path triggers nothing.
 */
#include "data/DatabasePaths.h"

#include <utility>

namespace {
QString& exercisePath()
{
    // A static inside the function is built on first call, so code running during static
    // initialisation of another file can already use it.
    static QString path = QStringLiteral("");
    return path;
}

QString& userPath()
{
    static QString path = QStringLiteral("");
    return path;
}

std::function<void(const QString&)>& pendingPreparation()
{
    static std::function<void(const QString&)> prepare;
    return prepare;
}
} // namespace

QString DatabasePaths::exerciseDatabase()
{
    return exercisePath();
}

void DatabasePaths::setExerciseDatabase(const QString& path)
{
    exercisePath() = path;
}

QString DatabasePaths::userDatabase()
{
    prepareUserDatabase();
    return userPath();
}

void DatabasePaths::setUserDatabase(const QString& path)
{
    // The empty function also drops a preparation left pending by an earlier call, without running
    // it.
    setUserDatabase(path, {});
}

void DatabasePaths::setUserDatabase(const QString& path,
                                    std::function<void(const QString&)> prepareOnFirstUse)
{
    // The path is stored first because prepareUserDatabase() passes the stored path to the
    // preparation.
    userPath() = path;
    pendingPreparation() = std::move(prepareOnFirstUse);
}

void DatabasePaths::prepareUserDatabase()
{
    // Taken out first: a preparation that asks for the path must not run itself again.
    if (auto prepare = std::exchange(pendingPreparation(), {}))
        prepare(userPath());
}

void DatabasePaths::reset()
{
    setUserDatabase(QStringLiteral(""), {});
    exercisePath() = QStringLiteral("");
}
