#pragma once
#include <QString>

// The process-wide workout values the workout screens and the catalogue share.
extern int g_iSessionIndex;           // current session, 0-based position in the session table
extern int g_iExerciseIndex;          // 0..5 within the session
extern int g_iGender;                 // 1 male, 2 female, 0 until chosen in this run
extern int g_iExerciseId;             // the current exercise, set by the player
extern int g_bSessionFinished;        // the sixth exercise's time has run out
extern QString g_strNextExerciseName; // the following exercise's name, for the rest page

// Tests start every case from a fresh process state.
void resetWorkoutGlobals();
