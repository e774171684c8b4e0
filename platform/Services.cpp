#include "platform/Services.h"

#include "platform/DesktopUrlOpener.h"
#include "platform/FolderMusicLibrary.h"
#include "platform/LauncherBadge.h"
#include "platform/MediaMusicPlayer.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/WavSoundEffect.h"
#include "platform/XdgMailService.h"

Services& Services::get()
{
    // Never destroyed: the services hold Qt objects that must not outlive the application object.
    static Services* services = new Services();
    return *services;
}

// The one place where the app's real outside world is chosen; tests install fakes instead.
void Services::installReal()
{
    Services& s = get();
    s.urlOpener = std::make_shared<DesktopUrlOpener>();
    s.idleInhibitor = std::make_shared<ScreenSaverInhibitor>();
    s.badge = std::make_shared<LauncherBadge>();
    s.makeSoundEffect = []() -> std::unique_ptr<SoundEffect> { return std::make_unique<WavSoundEffect>(); };
    s.musicLibrary = std::make_shared<FolderMusicLibrary>();
    s.musicPlayer = std::make_shared<MediaMusicPlayer>();
    s.mail = std::make_shared<XdgMailService>();
}
