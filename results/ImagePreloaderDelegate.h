#pragma once
#include <QString>

struct LoadedImage;

// What an image preloader asks of its list, always on the main thread. Both answers are optional.
class ImagePreloaderDelegate
{
public:
    virtual ~ImagePreloaderDelegate() = default;
    // Full path of the row's image file; empty for none (the row is asked again next pass).
    virtual QString fileForLoadingAtIndex(int row) { return QString(); }
    // The record's load has ended: it is ready, with or without an image.
    virtual void onImageLoadingComplete(LoadedImage& record) {}
};
