#pragma once
#include "platform/Services.h"
#include "platform/UserNotificationCenter.h"
#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

// Fakes of the outside world: they only record and answer. FakeServices::install() puts a fresh
// set into Services::get() and returns it.
class FakeUrlOpener : public UrlOpener
{
public:
    void open(const QUrl& url, std::function<void(bool)> completion) override;
    QList<QUrl> opened;
    bool answer = true; // what the completion reports (on the next pass of the run loop)
};

class FakeIdleInhibitor : public IdleInhibitor
{
public:
    void setInhibited(bool inhibited) override { history.append(inhibited); }
    QList<bool> history;
};

class FakeBadge : public BadgeService
{
public:
    void setBadgeNumber(int number) override { numbers.append(number); }
    QList<int> numbers;
};

// Every fake sound records into one shared log of file names (base names, "start.wav").
class FakeSoundLog
{
public:
    QStringList played; // one entry per play()
    QStringList loaded; // one entry per successful load()
    int failedLoads = 0;
    int prepared = 0; // calls of prepareSounds
};

class FakeMusicLibrary : public MusicLibrary
{
public:
    Authorization authorizationStatus() const override { return status; }
    void requestAuthorization(std::function<void(Authorization)> completion) override;
    QList<MediaItem> songs() const override { return items; }
    MediaItem songWithPersistentId(quint64 id) const override;
    // Finishes on the next pass of the run loop, unless holdReloads keeps it loading until
    // finishReload().
    void reload(std::function<void()> completion = {}) override;
    bool isLoading() const override { return m_loading; }
    void finishReload();

    Authorization status = Authorization::Authorized;
    Authorization answer = Authorization::Authorized;
    QList<MediaItem> items;
    mutable int queries = 0; // songWithPersistentId calls
    int reloads = 0;         // reload calls
    bool holdReloads = false;

private:
    bool m_loading = false;
    QList<std::function<void()>> m_completions;
};

class FakeMusicPlayer : public MusicPlayer
{
public:
    void setQueue(const QList<MediaItem>& items) override
    {
        queue = items;
        calls << QStringLiteral("setQueue");
    }
    void setRepeatMode(Repeat mode) override
    {
        repeat = mode;
        calls << QStringLiteral("setRepeatMode");
    }
    void setShuffleMode(Shuffle mode) override
    {
        shuffle = mode;
        calls << QStringLiteral("setShuffleMode");
    }
    void prepareToPlay() override { calls << QStringLiteral("prepareToPlay"); }
    void play() override
    {
        ++plays;
        calls << QStringLiteral("play");
    }
    void stop() override
    {
        ++stops;
        calls << QStringLiteral("stop");
    }
    QList<MediaItem> queue;
    Repeat repeat = Repeat::None;
    Shuffle shuffle = Shuffle::Off;
    int plays = 0;
    int stops = 0;
    QStringList calls;
};

// Records what the app schedules and answers as the test sets it; completions run on the next
// pass of the run loop.
class FakeUserNotificationCenter : public UserNotificationCenter
{
public:
    void requestAuthorization(int options,
                              std::function<void(bool granted, QString error)> completion) override;
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) override;
    void setNotificationCategories(const QList<NotificationCategory>& list) override;
    void addNotificationRequest(const NotificationRequest& request,
                                std::function<void(QString error)> completion) override;
    void getPendingNotificationRequests(std::function<void(QList<NotificationRequest>)> completion) override;
    void removeAllPendingNotificationRequests() override;

    // What the next answers say.
    AuthorizationStatus status = AuthorizationStatus::Authorized;
    QString refuseWith; // a non-empty text: every added request is refused with it

    QList<NotificationRequest> pending;
    QList<NotificationCategory> categories;
    QList<int> authorizationRequests; // the options of each request
    int statusQueries = 0;
    int removeAllCalls = 0;
    int setCategoryCalls = 0;
    QStringList calls; // "removeAll", "add <identifier>", "setCategories", in order
};

class FakeMailService : public MailService
{
public:
    bool canSendMail() const override { return canSend; }
    void send(const MailMessage& mail, std::function<void(bool)> completion) override;
    bool canSend = true;
    bool sendResult = true; // what the completion reports (on the next pass of the run loop)
    QList<MailMessage> sent;
};

struct FakeServices
{
    static FakeServices install();
    std::shared_ptr<FakeUrlOpener> urls;
    std::shared_ptr<FakeIdleInhibitor> idle;
    std::shared_ptr<FakeBadge> badge;
    std::shared_ptr<FakeSoundLog> sounds;
    std::shared_ptr<FakeMusicLibrary> musicLibrary;
    std::shared_ptr<FakeMusicPlayer> musicPlayer;
    std::shared_ptr<FakeMailService> mail;
    std::shared_ptr<FakeUserNotificationCenter> notifications;
};
