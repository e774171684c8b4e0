#include "platform/MultimediaModule.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

MultimediaModule::MultimediaModule(QStringList folders) : m_folders(std::move(folders)) {}

MultimediaModule::~MultimediaModule() = default;

QStringList MultimediaModule::defaultFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, exeDir + QStringLiteral("/../lib/midline")};
}

QString MultimediaModule::fileName()
{
    return QStringLiteral("libmidline_multimedia.so");
}

bool MultimediaModule::load()
{
    if (m_tried)
        return m_library != nullptr;
    m_tried = true;
    QString reason = QStringLiteral("not found in %1").arg(m_folders.join(QStringLiteral(", ")));
    for (const QString& folder : m_folders) {
        const QString path = folder + QLatin1Char('/') + fileName();
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            reason = library->errorString();
            continue;
        }
        m_makeSoundEffect =
            reinterpret_cast<MidlineMakeSoundEffect>(library->resolve(kMidlineMakeSoundEffect));
        m_makeMusicPlayer =
            reinterpret_cast<MidlineMakeMusicPlayer>(library->resolve(kMidlineMakeMusicPlayer));
        if (m_makeSoundEffect && m_makeMusicPlayer) {
            m_library = std::move(library);
            return true;
        }
        m_makeSoundEffect = nullptr;
        m_makeMusicPlayer = nullptr;
        reason = QStringLiteral("%1 lacks its entry points").arg(path);
    }
    Log::write(QStringLiteral("No sounds or music: cannot load %1 (%2)").arg(fileName(), reason));
    return false;
}

std::unique_ptr<SoundEffect> MultimediaModule::makeSoundEffect()
{
    if (!load())
        return nullptr;
    return std::unique_ptr<SoundEffect>(m_makeSoundEffect());
}

std::unique_ptr<MusicPlayer> MultimediaModule::makeMusicPlayer()
{
    if (!load())
        return nullptr;
    MultimediaHost host;
    host.log = [](const QString& line) { Log::write(line); };
    host.later = [](const QObject* owner, std::function<void()> fn) {
        RunLoop::main().schedule(0, std::move(fn), owner);
    };
    host.cancelAll = [](const QObject* owner) { RunLoop::main().cancelAll(owner); };
    return std::unique_ptr<MusicPlayer>(m_makeMusicPlayer(&host));
}
