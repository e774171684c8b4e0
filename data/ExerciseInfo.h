#pragma once
#include <QString>

// One exercise of the catalogue, as the catalogue query reads it.
struct ExerciseInfo
{
    QString m_strName;
    QString m_strDesc;
    QString m_strLocked; // carried with the record; nothing reads it
    QString m_strImage;  // the icon's file name as stored, white space and all
    int m_iId = 0;
};
