/*
 * Stands in for the platform services in tests by recording calls and giving preset answers.
 * install() creates the fakes, registers them in the global Services and returns the same shared
 * objects, so a test can set answers and read records while the app uses them. Completions are
 * mostly posted to the run loop instead of being called directly, so a test has to let the loop
 * run before it sees them.
 */
#include "platform/testing/FakeServices.h"

#include "platform/RunLoop.h"

#include <QFileInfo>
#include <utility>

namespace {
// Records into the shared log; only a sound that loaded is heard.
class FakeSoundEffect : public SoundEffect
{
public:
    explicit FakeSoundEffect(std::shared_ptr<FakeSoundLog> log) : m_log(std::move(log)) {}

    bool load(const QString& path) override
    {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) {
            ++m_log->failedLoads;
            // Forgets the earlier sound as well, so play() after a failed load records nothing.
            m_name.clear();
            return false;
        }
        m_name = info.fileName();
        m_log->loaded.append(m_name);
        return true;
    }
    void setPosition(double) override {}
    void setVolume(double) override {}
    void play() override
    {
        if (!m_name.isEmpty())
            m_log->played.append(m_name);
    }
    void stop() override {}

private:
    // One log serves the effects made by the same install(), so plays from different effects
    // appear in one order.
    std::shared_ptr<FakeSoundLog> m_log;
    QString m_name;
};
} // namespace

void FakeMailService::send(const MailMessage& mail, std::function<void(bool)> completion)
{
    sent.append(mail);
    // The answer is copied now; changing sendResult afterwards does not affect a mail already
    // sent.
    if (completion)
        dispatchMain([completion, ok = sendResult] { completion(ok); });
}

void FakeUrlOpener::open(const QUrl& url, std::function<void(bool)> completion)
{
    opened.append(url);
    if (completion)
        RunLoop::main().schedule(0, [completion, ok = answer] { completion(ok); });
}

void FakeMusicLibrary::requestAuthorization(std::function<void(Authorization)> completion)
{
    // The new status can be read at once, before the completion reports it.
    status = answer;
    if (completion)
        RunLoop::main().schedule(0, [completion, result = answer] { completion(result); });
}

MediaItem FakeMusicLibrary::songWithPersistentId(quint64 id) const
{
    ++queries;
    for (const MediaItem& item : items) {
        // An id of 0 matches no song, even an item whose own id is 0; the result is then a default
        // MediaItem.
        if (item.persistentId == id && id != 0)
            return item;
    }
    return MediaItem();
}

void FakeUserNotificationCenter::requestAuthorization(
    int options, std::function<void(bool granted, QString error)> completion)
{
    authorizationRequests.append(options);
    // Asking does not change the status: granted is true just when the test has set Authorized
    // beforehand, and the error text is empty either way.
    if (completion)
        RunLoop::main().schedule(0, [completion, granted = status == AuthorizationStatus::Authorized] {
            completion(granted, QString());
        });
}

void FakeUserNotificationCenter::getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion)
{
    ++statusQueries;
    if (completion)
        RunLoop::main().schedule(0, [completion, answer = status] { completion(answer); });
}

void FakeUserNotificationCenter::setNotificationCategories(const QList<NotificationCategory>& list)
{
    categories = list;
    ++setCategoryCalls;
    calls << QStringLiteral("setCategories");
}

void FakeUserNotificationCenter::addNotificationRequest(const NotificationRequest& request,
                                                        std::function<void(QString error)> completion)
{
    calls << QStringLiteral("add ") + request.identifier;
    // A non-empty refuseWith keeps the request out of pending and becomes the error; the call is
    // recorded in both cases.
    if (refuseWith.isEmpty()) {
        // Like the real centre, a request with a known identifier replaces the earlier one.
        for (int i = 0; i < pending.size(); ++i) {
            if (pending[i].identifier == request.identifier) {
                // The replacement goes to the end: adding a again to a, b gives b, a.
                pending.removeAt(i);
                break;
            }
        }
        pending.append(request);
    }
    if (completion)
        RunLoop::main().schedule(
            0, [completion, error = refuseWith.isEmpty() ? QString() : refuseWith] { completion(error); });
}

void FakeUserNotificationCenter::getPendingNotificationRequests(
    std::function<void(QList<NotificationRequest>)> completion)
{
    if (completion)
        RunLoop::main().schedule(0, [completion, list = pending] { completion(list); });
}

void FakeUserNotificationCenter::removeAllPendingNotificationRequests()
{
    pending.clear();
    ++removeAllCalls;
    calls << QStringLiteral("removeAll");
}

void FakeMusicLibrary::reload(std::function<void()> completion)
{
    ++reloads;
    if (completion)
        m_completions.append(std::move(completion));
    // A reload during a load joins it: its completion waits with the others and loadingChanged is
    // not emitted again.
    if (!m_loading) {
        m_loading = true;
        Q_EMIT loadingChanged(true);
    }
    // With holdReloads set, loading lasts until finishReload() is called, which lets a test look
    // at the state in between.
    if (!holdReloads)
        RunLoop::main().schedule(
            0, [this] { finishReload(); }, this);
}

void FakeMusicLibrary::finishReload()
{
    // Two joined reloads schedule two finishes; the first ends the load and the second stops here.
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT loadingChanged(false);
    Q_EMIT songsChanged();
    // The list is emptied before the calls, so a completion that starts another reload adds to a
    // fresh list and not to the one being walked.
    const QList<std::function<void()>> completions = std::exchange(m_completions, {});
    for (const auto& completion : completions)
        completion();
}

FakeServices FakeServices::install()
{
    FakeServices f;
    f.urls = std::make_shared<FakeUrlOpener>();
    f.idle = std::make_shared<FakeIdleInhibitor>();
    f.badge = std::make_shared<FakeBadge>();
    f.sounds = std::make_shared<FakeSoundLog>();
    f.musicLibrary = std::make_shared<FakeMusicLibrary>();
    f.musicPlayer = std::make_shared<FakeMusicPlayer>();
    f.mail = std::make_shared<FakeMailService>();
    f.notifications = std::make_shared<FakeUserNotificationCenter>();

    Services& s = Services::get();
    s.urlOpener = f.urls;
    s.idleInhibitor = f.idle;
    s.badge = f.badge;
    // Captures the log by shared pointer, so the factory stays usable after the returned
    // FakeServices is gone.
    s.makeSoundEffect = [log = f.sounds]() -> std::unique_ptr<SoundEffect> {
        return std::make_unique<FakeSoundEffect>(log);
    };
    s.prepareSounds = [log = f.sounds] { ++log->prepared; };
    s.musicLibrary = f.musicLibrary;
    s.musicPlayer = f.musicPlayer;
    s.mail = f.mail;
    s.userNotifications = f.notifications;
    return f;
}
