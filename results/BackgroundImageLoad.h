#pragma once
#include <QImage>
#include <QString>

// Decoding an image file completely, off the main thread, into a bitmap ready to draw.
class BackgroundImageLoad
{
public:
    BackgroundImageLoad() = delete;

    // The file decoded and drawn into a bitmap of its own, premultiplied 32-bit ARGB; null when
    // the file does not decode or no bitmap of its size can be made. Safe on any thread.
    static QImage loadInstantlyWithContentsOfFile(const QString& path);
};
