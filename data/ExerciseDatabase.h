#pragma once
#include <QString>
#include <QStringList>

// The player's reads of the exercise database (at DatabasePaths::exerciseDatabase()). The
// session tables are "session" (male) and "sessionf" (female).
class ExerciseDatabase
{
public:
    ExerciseDatabase() = delete;

    struct SessionRow
    {
        int exerciseIds[6] = {0, 0, 0, 0, 0, 0};
        int popupTag = 0;
    };
    struct ExerciseRow
    {
        QString name;
        QString description;
        QString picture;
        QString pictureTwo;
    };

    // Every session id of the female table for gender 2, of the male one for gender 1; empty for
    // any other gender or an unreadable database.
    static QStringList sessionIds(int gender);
    // The session's row, from the male table for gender 1 and the female one otherwise. False when
    // there is none; row is then left as it was. With several rows of the id, the last one counts.
    static bool readSession(int gender, int sessionId, SessionRow* row);
    // The exercise's row; false when there is none, leaving row as it was.
    static bool readExercise(int exerciseId, ExerciseRow* row);
};
