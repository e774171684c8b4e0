/*
 * Defines the shared workout values; resetWorkoutGlobals() restores these same starting values, so
 * a value added here needs a line there too.
 */
#include "data/Globals.h"

int g_iSessionIndex = 0;
int g_iExerciseIndex = 0;
int g_iGender = 0;
int g_iExerciseId = 0;
int g_bSessionFinished = 0;
QString g_strNextExerciseName;

void resetWorkoutGlobals()
{
    g_iSessionIndex = 0;
    g_iExerciseIndex = 0;
    g_iGender = 0;
    g_iExerciseId = 0;
    g_bSessionFinished = 0;
    g_strNextExerciseName.clear();
}
