#pragma once
#include "data/ExerciseInfo.h"

#include <memory>

// One row of the exercise list: its exercise and its row number.
struct ImageCellInfo
{
    std::shared_ptr<ExerciseInfo> m_ExerciseInfo;
    int m_iIndex = 0;
};
