#pragma once
#include <QString>

// An exercise's display name and the unit its count is given in.
struct ExerciseProperties
{
    QString name = QStringLiteral("");
    QString completeUnit = QStringLiteral("");
};
