/*
 * Loads the multimedia module once, when first needed, and makes sound effects and music players
 * through factory functions looked up in it. The factory pointers are null until load() succeeds,
 * so both makers call it first.
 */
#include "platform/MultimediaModule.h"

#include "platform/Log.h"
#include "platform/ModuleLibrary.h"
#include "platform/RunLoop.h"

MultimediaModule::MultimediaModule(QStringList folders) : m_folders(std::move(folders)) {}

MultimediaModule::~MultimediaModule() = default;

QStringList MultimediaModule::defaultFolders()
{
    return ModuleLibrary::defaultFolders();
}

QString MultimediaModule::fileName()
{
    return QStringLiteral("libmidline_multimedia.so");
}

bool MultimediaModule::load()
{
    if (m_tried)
        return m_library != nullptr;
    // Set before the attempt and never cleared, so a failure is final, is logged once, and later
    // calls just report it.
    m_tried = true;
    QString reason;
    m_library = ModuleLibrary::load(m_folders, fileName(), {kMidlineMakeSoundEffect, kMidlineMakeMusicPlayer},
                                    &reason);
    if (!m_library) {
        Log::write(QStringLiteral("No sounds or music: cannot load %1 (%2)").arg(fileName(), reason));
        return false;
    }
    m_makeSoundEffect = reinterpret_cast<MidlineMakeSoundEffect>(m_library->resolve(kMidlineMakeSoundEffect));
    m_makeMusicPlayer = reinterpret_cast<MidlineMakeMusicPlayer>(m_library->resolve(kMidlineMakeMusicPlayer));
    return true;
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
    // The host lives only for this call, so the pointer to it must not be used after the factory
    // returns.
    MultimediaHost host;
    host.log = [](const QString& line) { Log::write(line); };
    host.later = [](const QObject* owner, std::function<void()> fn) {
        RunLoop::main().schedule(0, std::move(fn), owner);
    };
    host.cancelAll = [](const QObject* owner) { RunLoop::main().cancelAll(owner); };
    return std::unique_ptr<MusicPlayer>(m_makeMusicPlayer(&host));
}
