#pragma once
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include "data/ST_SessionResult.h"

// What the session screens show: session rows, exercise names, targets, completion marks.
class SessionSelectorUtility
{
public:
    SessionSelectorUtility() = delete;

    // Session id text ("%d") -> the six exercise ids "%d,%d,%d,%d,%d,%d". Gender 2 reads the female
    // table, any other value the male one.
    static QMap<QString, QString> getSessionInfos(int gender);
    // Exercise id text -> name.
    static QMap<QString, QString> getExerciseInfos();
    // Same keys -> "%d %@": target and unit.
    static QMap<QString, QString> getTargetInfos(const QMap<QString, QString>& names);

    static void markSessionCompleted(int sessionNumber, const QList<ST_SessionResult>& results);
    static bool isSessionCompleted(int sessionNumber);

    static QColor getSelectedBgColor();   // "Yellow"
    static QColor getUnSelectedBgColor(); // "YellowLight"
};
