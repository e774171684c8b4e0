#pragma once
#include <QString>
#include <QStringList>

// Writes a small exercise database with the real schema, from SQL rows of the test's choosing.
// Defaults: exercises 0..7 ("Ex0".."Ex7", id 0 in "seconds"), three male and two female sessions.
struct SmallExerciseDb
{
    QStringList exercises{
        QStringLiteral("(0,'Plank','Hold.','plank_1','plank_2','seconds','')"),
        QStringLiteral("(1,'Crunch','Curl up.','crunch_1','crunch_2','reps','')"),
        QStringLiteral("(2,'Leg Raise','Lift.','legraise_1','legraise_2','reps','')"),
        QStringLiteral("(3,'Bicycle','Twist.','bicycle_1','bicycle_2','reps','')"),
        QStringLiteral("(4,'Sit-up','Sit.','situp_1','situp_2','reps','')"),
        QStringLiteral("(5,'Flutter Kicks','Kick.','flutter_1','flutter_2','reps','')"),
        QStringLiteral("(6,'Russian Twist','Rotate.','twist_1','twist_2','reps','')"),
        QStringLiteral("(7,'V-up','Fold.','vup_1','vup_2','reps','')"),
    };
    QStringList sessions{QStringLiteral("(1,1,2,3,4,5,6,0)"), QStringLiteral("(2,2,3,4,5,6,7,1)"),
                         QStringLiteral("(3,0,1,2,3,4,5,0)")};
    QStringList sessionsf{QStringLiteral("(1,0,1,2,3,4,5,0)"), QStringLiteral("(2,7,6,5,4,3,2,0)")};

    // Writes the file; false when SQLite refused a statement.
    bool write(const QString& path) const;
};
