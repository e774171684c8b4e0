#pragma once
#include "data/ExerciseInfo.h"

#include <QList>

// The exercise catalogue of the current gender's list, read from the exercise database.
class ExerciseListUtility
{
public:
    ExerciseListUtility() = delete;

    // Every exercise of the list table of g_iGender (List for men; ListF for women, and also while
    // no gender has been chosen in this run), sorted by name. Empty when anything fails.
    static QList<ExerciseInfo> getExerciseList();
};
