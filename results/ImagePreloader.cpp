/*
 * A window pass turns the current row into a clamped range of rows, starts a background load for
 * each row that has no record yet and has a file, then drops the records outside the range. A load
 * fills its record on a worker and returns to the main thread, where the record is marked ready
 * and the delegate is told. The list and the work item share each record, so dropping it from the
 * list does not disturb a load under way.
 */
#include "results/ImagePreloader.h"

#include "platform/Log.h"
#include "platform/WorkQueue.h"
#include "results/BackgroundImageLoad.h"
#include "results/ImagePreloaderDelegate.h"

#include <algorithm>

std::shared_ptr<ImagePreloader> ImagePreloader::create()
{
    return std::shared_ptr<ImagePreloader>(new ImagePreloader());
}

// May run on a worker, when the last load ends after the owner has let go.
ImagePreloader::~ImagePreloader() = default;

void ImagePreloader::initCtrl()
{
    m_arrLoadedImages.clear();
}

void ImagePreloader::preloadNeededImages(int currentRow, int rowCount)
{
    if (m_iMaxLoadedImagesBefore < 1) {
        Log::write(QStringLiteral("m_iMaxLoadedImagesBefore Not set"));
        return;
    }
    // With 2 rows before and 3 after, row 1 of 10 gives 0 to 4, and row 8 gives 6 to 9, because 8
    // + 3 is not below 10 and the last row is taken instead.
    const int start = std::max(currentRow - m_iMaxLoadedImagesBefore, 0);
    const int end =
        currentRow + m_iMaxLoadedImagesAfter < rowCount ? currentRow + m_iMaxLoadedImagesAfter : rowCount - 1;
    for (int row = start; row <= end; ++row) {
        // A record counts from the start of its load, so a row still loading, or one whose file
        // gave no image, is not loaded again while it stays in the window.
        if (isPreLoadImageAdded(row) || !m_delegate)
            continue;
        const QString path = m_delegate->fileForLoadingAtIndex(row);
        if (path.isEmpty())
            continue;
        auto record = std::make_shared<LoadedImage>();
        record->m_iParentIndex = row;
        record->m_strFile = path;
        doLoadInBackground(record);
        // Its end is handed back to the main thread, so it cannot arrive before this append.
        m_arrLoadedImages.push_back(record);
    }
    // A dropped record whose load still runs lives on in its work item and is reported all the same.
    for (auto it = m_arrLoadedImages.end(); it != m_arrLoadedImages.begin();) {
        // The walk goes backwards: erase returns the position after the removed record, and the
        // next decrement steps from there to the one before it, so none is skipped.
        --it;
        const int row = (*it)->m_iParentIndex;
        if (row < start || row > end)
            it = m_arrLoadedImages.erase(it);
    }
}

QImage ImagePreloader::getPreLoadedImage(int row) const
{
    for (const auto& record : m_arrLoadedImages) {
        if (record->m_iParentIndex == row && record->m_bReady)
            return record->m_oImage;
    }
    return QImage();
}

bool ImagePreloader::isPreLoadImageAdded(int row) const
{
    return std::any_of(m_arrLoadedImages.begin(), m_arrLoadedImages.end(),
                       [row](const auto& record) { return record->m_iParentIndex == row; });
}

void ImagePreloader::doLoadInBackground(const std::shared_ptr<LoadedImage>& record)
{
    std::shared_ptr<WorkQueue> queue = WorkQueue::create();
    std::shared_ptr<ImagePreloader> self = shared_from_this();
    // The decoder is copied into the work item, so a later setDecoder does not affect loads
    // already queued.
    const Decoder decoder = m_decoder ? m_decoder : Decoder(&ImagePreloader::decode);
    queue->addOperation([self, record, decoder] {
        record->m_oImage = decoder(record->m_strFile);
        WorkQueue::runOnMainAndWait([self, record] { self->mainThreadAfterImagePreload(*record); });
    });
}

void ImagePreloader::mainThreadAfterImagePreload(LoadedImage& record)
{
    record.m_bReady = true;
    if (m_delegate)
        m_delegate->onImageLoadingComplete(record);
}

QImage ImagePreloader::decode(const QString& path)
{
    const QImage decoded = BackgroundImageLoad::loadInstantlyWithContentsOfFile(path);
    if (!decoded.isNull())
        return decoded;
    return QImage(path);
}
