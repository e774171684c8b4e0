#include "data/DatabasePaths.h"

namespace {
QString& exercisePath()
{
    static QString path = QStringLiteral("");
    return path;
}

QString& userPath()
{
    static QString path = QStringLiteral("");
    return path;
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
    return userPath();
}

void DatabasePaths::setUserDatabase(const QString& path)
{
    userPath() = path;
}

void DatabasePaths::reset()
{
    exercisePath() = QStringLiteral("");
    userPath() = QStringLiteral("");
}
