#pragma once
#include "platform/UserNotificationCenter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <utility>

// Everything that touches the outside world is reached through Services::get(); the app installs
// the real implementations (installReal) and tests install fakes (platform/testing/FakeServices.h).

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // completion(success) runs later on the main thread.
    virtual void open(const QUrl& url, std::function<void(bool)> completion) = 0;
};

// Keeps the screen from dimming (ScreenSaver inhibit over D-Bus).
class IdleInhibitor
{
public:
    virtual ~IdleInhibitor() = default;
    virtual void setInhibited(bool inhibited) = 0;
};

// The application badge (a desktop count where the shell shows one).
class BadgeService
{
public:
    virtual ~BadgeService() = default;
    virtual void setBadgeNumber(int number) = 0;
};

// One sound effect from a file.
class SoundEffect
{
public:
    virtual ~SoundEffect() = default;
    virtual bool load(const QString& path) = 0; // false when the file is not a playable WAV
    virtual void setPosition(double seconds) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

struct MediaItem
{
    MediaItem(quint64 id = 0, QString title_ = {}, QString path_ = {}, QString artist_ = {},
              qint64 durationMs_ = 0)
        : persistentId(id), title(std::move(title_)), path(std::move(path_)), artist(std::move(artist_)),
          durationMs(durationMs_)
    {
    }
    quint64 persistentId = 0;
    QString title;
    QString path;
    QString artist;        // "" when the file names none
    qint64 durationMs = 0; // 0 when unknown

    friend bool operator==(const MediaItem& a, const MediaItem& b)
    {
        return a.persistentId == b.persistentId && a.title == b.title && a.path == b.path &&
               a.artist == b.artist && a.durationMs == b.durationMs;
    }
    friend bool operator!=(const MediaItem& a, const MediaItem& b) { return !(a == b); }
};

// The songs the user may pick. A QObject so that screens can follow a scan as it finishes.
class MusicLibrary : public QObject
{
    Q_OBJECT
public:
    enum class Authorization { NotDetermined, Denied, Authorized };
    virtual Authorization authorizationStatus() const = 0;
    // completion runs on any thread; callers hop to the main thread.
    virtual void requestAuthorization(std::function<void(Authorization)> completion) = 0;
    // The songs as last looked through, sorted by artist then title. Never waits for a scan.
    virtual QList<MediaItem> songs() const = 0;
    // The song with that persistent id, or none (nullptr-like: persistentId 0).
    virtual MediaItem songWithPersistentId(quint64 id) const = 0;
    // Looks through the library again without blocking; songsChanged() and then completion follow
    // on the main thread.
    virtual void reload(std::function<void()> completion = {}) = 0;
    virtual bool isLoading() const = 0;

Q_SIGNALS:
    void songsChanged();
    void loadingChanged(bool loading);
};

class MusicPlayer
{
public:
    enum class Repeat { None, All };
    enum class Shuffle { Off, Songs };
    virtual ~MusicPlayer() = default;
    virtual void setQueue(const QList<MediaItem>& items) = 0;
    virtual void setRepeatMode(Repeat mode) = 0;
    virtual void setShuffleMode(Shuffle mode) = 0;
    virtual void prepareToPlay() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

struct MailMessage
{
    QStringList recipients;
    QString subject;
    QString body;
    bool isHtml = false;
};

class MailService
{
public:
    virtual ~MailService() = default;
    virtual bool canSendMail() const = 0;
    // Hands the mail to the desktop's mail client. completion(true) once the client has it,
    // completion(false) when it could not be handed over; it runs later, on the main thread.
    virtual void send(const MailMessage& mail, std::function<void(bool)> completion) = 0;
};

class Services
{
public:
    static Services& get();
    static void installReal();

    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<IdleInhibitor> idleInhibitor;
    std::shared_ptr<BadgeService> badge;
    std::function<std::unique_ptr<SoundEffect>()> makeSoundEffect; // null result: no sounds
    // Readies what sounds need (loading it takes a moment), so that a screen about to play one is
    // not late with it; null where nothing needs readying.
    std::function<void()> prepareSounds;
    std::shared_ptr<MusicLibrary> musicLibrary;
    std::shared_ptr<MusicPlayer> musicPlayer;
    std::shared_ptr<MailService> mail;
    std::shared_ptr<UserNotificationCenter> userNotifications;
};
