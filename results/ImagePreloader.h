#pragma once
#include "results/LoadedImage.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ImagePreloaderDelegate;

// Keeps decoded images for a window of rows around a current row of a list. Rows of the window
// without an entry get one: the delegate names the file, a worker decodes it, and the delegate is
// told on the main thread. Rows that leave the window are dropped. Everything but the decoding runs
// on the main thread. Held by std::shared_ptr: a running load keeps the preloader alive.
class ImagePreloader : public std::enable_shared_from_this<ImagePreloader>
{
public:
    using Decoder = std::function<QImage(const QString& path)>;

    static std::shared_ptr<ImagePreloader> create();
    ~ImagePreloader();

    void initCtrl();
    void setM_iMaxLoadedImagesBefore(int rows) { m_iMaxLoadedImagesBefore = rows; }
    void setM_iMaxLoadedImagesAfter(int rows) { m_iMaxLoadedImagesAfter = rows; }
    void setDelegate(ImagePreloaderDelegate* delegate) { m_delegate = delegate; }
    ImagePreloaderDelegate* delegate() const { return m_delegate; }
    int m_iMaxLoadedImagesBefore = 0; // at least 1, or a pass does nothing
    int m_iMaxLoadedImagesAfter = 0;

    // One window pass around currentRow of a list of rowCount rows.
    void preloadNeededImages(int currentRow, int rowCount);
    // The ready image of the row; null while it loads, after it was dropped, or when it gave none.
    QImage getPreLoadedImage(int row) const;

    const std::vector<std::shared_ptr<LoadedImage>>& loadedImages() const { return m_arrLoadedImages; }
    // Tests replace what the workers run (the real one: the forced decode, then the plain load).
    void setDecoder(Decoder decoder) { m_decoder = std::move(decoder); }

private:
    ImagePreloader() = default;
    bool isPreLoadImageAdded(int row) const;
    void doLoadInBackground(const std::shared_ptr<LoadedImage>& record);
    void mainThreadAfterImagePreload(LoadedImage& record);
    static QImage decode(const QString& path);

    std::vector<std::shared_ptr<LoadedImage>> m_arrLoadedImages; // in the order the loads started
    ImagePreloaderDelegate* m_delegate = nullptr;
    Decoder m_decoder;
};
