#include "results/BackgroundImageLoad.h"

#include <QImageReader>

QImage BackgroundImageLoad::loadInstantlyWithContentsOfFile(const QString& path)
{
    // Straight from the file: no image cache, whose entries could only be shared on the main thread.
    QImageReader reader(path);
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return QImage();
    // The format the raster engine draws without converting; null when no bitmap of this size fits.
    QImage bitmap = loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(1.0);
    return bitmap;
}
