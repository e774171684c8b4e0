#include "platform/Services.h"

#include "platform/DesktopNotificationCenter.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/FolderMusicLibrary.h"
#include "platform/LauncherBadge.h"
#include "platform/ModuleMusicPlayer.h"
#include "platform/MultimediaModule.h"
#include "platform/ScreenSaverInhibitor.h"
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
    auto multimedia = std::make_shared<MultimediaModule>(MultimediaModule::defaultFolders());
    s.makeSoundEffect = [multimedia] { return multimedia->makeSoundEffect(); };
    s.musicLibrary = std::make_shared<FolderMusicLibrary>();
    s.musicPlayer = std::make_shared<ModuleMusicPlayer>(multimedia);
    s.mail = std::make_shared<XdgMailService>();
    DesktopNotificationCenter::Options notifications;
    notifications.timers = SystemdTimers::defaultConfig();
    s.userNotifications = std::make_shared<DesktopNotificationCenter>(std::move(notifications));
    // Loaded when a screen that plays sounds is on its way, not at start: an idle home menu does not
    // carry Qt Multimedia and its audio libraries.
    s.prepareSounds = [multimedia] { multimedia->load(); };
}
