#include "platform/TagModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutexLocker>

TagModule::TagModule(QStringList folders) : m_folders(std::move(folders)) {}

TagModule::~TagModule() = default;

QStringList TagModule::defaultFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, exeDir + QStringLiteral("/../lib/midline")};
}

QString TagModule::fileName()
{
    return QStringLiteral("libmidline_tags.so");
}

bool TagModule::load()
{
    QMutexLocker lock(&m_mutex);
    if (m_tried)
        return m_read != nullptr;
    m_tried = true;
    QString reason = QStringLiteral("not found in %1").arg(m_folders.join(QStringLiteral(", ")));
    for (const QString& folder : std::as_const(m_folders)) {
        const QString path = folder + QLatin1Char('/') + fileName();
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            reason = library->errorString();
            continue;
        }
        m_read = reinterpret_cast<MidlineReadSongTags>(library->resolve(kMidlineReadSongTags));
        if (m_read) {
            m_library = std::move(library);
            return true;
        }
        reason = QStringLiteral("%1 lacks its entry point").arg(path);
    }
    Log::write(
        QStringLiteral("Song titles from file names only: cannot load %1 (%2)").arg(fileName(), reason));
    return false;
}

TagModule::Result TagModule::read(const QByteArray& nativePath, SongTags* tags)
{
    if (!load())
        return Result::NoReader;
    // The reader keeps no state between files, so several threads may read at once.
    return m_read(nativePath.constData(), tags) ? Result::Read : Result::NotAudio;
}
