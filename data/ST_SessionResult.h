#pragma once

// One exercise's result in the running session.
struct ST_SessionResult
{
    int m_iExerciseId = 0;
    int m_iAchieved = 0; // repetitions, or seconds for exercise id 0; 0 when skipped or not saved
};
