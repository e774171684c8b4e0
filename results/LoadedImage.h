#pragma once
#include <QImage>
#include <QString>

// One row of the image preloader, loading or loaded. m_strFile is set before the load starts and
// never changes; m_oImage is written by the worker before its hand-back; m_bReady is set on the
// main thread at the hand-back, so whoever sees it true may read the image.
struct LoadedImage
{
    QImage m_oImage; // null until the load ends, and when the file gave no image
    QString m_strFile;
    int m_iParentIndex = 0;
    bool m_bReady = false;
};
