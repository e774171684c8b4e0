#pragma once
#include "platform/SongTags.h"
#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <memory>

class QLibrary;

// Loads midline_tags, the TagLib reader, when the first song is read, from any thread. Without the
// module songs keep their file names as titles, which the log says once.
class TagModule
{
public:
    enum class Result { Read, NotAudio, NoReader };

    // Looks for the module in these folders, in order.
    explicit TagModule(QStringList folders);
    ~TagModule();
    // Beside the binary (the build tree), then ../lib/midline (installed).
    static QStringList defaultFolders();
    static QString fileName();

    bool load(); // tries once; true when the module is loaded
    // nativePath: the file's name in the file system's own bytes.
    Result read(const QByteArray& nativePath, SongTags* tags);

private:
    QStringList m_folders;
    QMutex m_mutex;
    bool m_tried = false;
    std::unique_ptr<QLibrary> m_library; // never unloaded while this lives
    MidlineReadSongTags m_read = nullptr;
};
