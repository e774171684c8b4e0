/*
 * Loads the tag reader library on first use and hands each file to it, so that a read tells apart
 * tags read, a file that is not audio and a missing reader.
 */
#include "platform/TagModule.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"

#include <QMutexLocker>

TagModule::TagModule(QStringList folders) : m_folders(std::move(folders)) {}

TagModule::~TagModule() = default;

QStringList TagModule::defaultFolders()
{
    return ModuleLibrary::defaultFolders();
}

QString TagModule::fileName()
{
    return QStringLiteral("libmidline_tags.so");
}

bool TagModule::load()
{
    // Threads that arrive during the first attempt wait here for its outcome.
    QMutexLocker lock(&m_mutex);
    if (m_tried)
        return m_read != nullptr;
    // Set before the attempt, so a failure is remembered too: later calls return false without
    // another search or log line.
    m_tried = true;
    QString reason;
    m_library = ModuleLibrary::load(m_folders, fileName(), {kMidlineReadSongTags}, &reason);
    if (!m_library) {
        Log::write(
            QStringLiteral("Song titles from file names only: cannot load %1 (%2)").arg(fileName(), reason));
        return false;
    }
    m_read = reinterpret_cast<MidlineReadSongTags>(m_library->resolve(kMidlineReadSongTags));
    return true;
}

TagModule::Result TagModule::read(const QByteArray& nativePath, SongTags* tags)
{
    if (!load())
        return Result::NoReader;
    // The reader keeps no state between files, so several threads may read at once.
    return m_read(nativePath.constData(), tags) ? Result::Read : Result::NotAudio;
}
