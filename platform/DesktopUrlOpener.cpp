/*
 * Opens a URL in two steps: it asks which application handles the scheme, and launches only when
 * there is one. Both steps are functions given to the constructor; the default ones run xdg-mime
 * in a child process and call QDesktopServices. open() refuses a malformed scheme before the
 * query, and each outcome reaches the caller's completion through dispatchMain.
 */
#include "platform/DesktopUrlOpener.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int kQueryTimeoutMs = 5000;

bool isPlainScheme(const QString& scheme)
{
    // Lower case only, so open() lowers the scheme first. "mailto" passes; an empty scheme, as in
    // a relative URL, does not.
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    return pattern.match(scheme).hasMatch();
}
} // namespace

DesktopUrlOpener::DesktopUrlOpener()
    : DesktopUrlOpener(&DesktopUrlOpener::queryDefaultHandler,
                       [](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

DesktopUrlOpener::DesktopUrlOpener(HandlerQuery query, Launcher launch)
    : m_query(std::move(query)), m_launch(std::move(launch))
{
}

void DesktopUrlOpener::open(const QUrl& url, std::function<void(bool)> completion)
{
    auto finish = [completion](bool ok) {
        if (completion)
            dispatchMain([completion, ok] { completion(ok); });
    };
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !isPlainScheme(scheme)) {
        Log::write(QStringLiteral("Cannot open %1: not a link").arg(url.toDisplayString()));
        finish(false);
        return;
    }
    // Copied so that the lambda does not capture this: the answer may come after the opener is
    // gone.
    Launcher launch = m_launch;
    m_query(scheme, [url, scheme, launch, finish](const QString& handler) {
        if (handler.isEmpty()) {
            Log::write(QStringLiteral("Cannot open %1: no application handles %2 links")
                           .arg(url.toDisplayString(), scheme));
            finish(false);
            return;
        }
        const bool launched = launch(url);
        if (!launched)
            Log::write(
                QStringLiteral("Cannot open %1: %2 did not start").arg(url.toDisplayString(), handler));
        finish(launched);
    });
}

QStringList DesktopUrlOpener::queryArguments(const QString& scheme)
{
    // For "mailto" the command is: xdg-mime query default x-scheme-handler/mailto.
    return {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme};
}

void DesktopUrlOpener::queryDefaultHandler(const QString& scheme, std::function<void(const QString&)> answer)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty()) {
        Log::write(QStringLiteral("Cannot find xdg-mime (Debian package xdg-utils): links do not open"));
        dispatchMain([answer] { answer(QString()); });
        return;
    }
    // It has no parent; reply() is what frees it, so each way the query can end must go through
    // reply().
    auto* process = new QProcess();
    // Shared by the copies of reply below. The exit, a failed start and the timeout can each
    // answer, and only the first one counts.
    auto done = std::make_shared<bool>(false);
    auto reply = [process, answer, done](const QString& handler) {
        if (*done)
            return;
        *done = true;
        process->deleteLater();
        answer(handler);
    };
    QObject::connect(
        process, &QProcess::finished, process, [process, reply](int code, QProcess::ExitStatus status) {
            // A crash or a non-zero exit counts as no handler. Trimming drops the line end, so
            // blank output becomes "" as well.
            const bool ok = status == QProcess::NormalExit && code == 0;
            reply(ok ? QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed() : QString());
        });
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, reply](QProcess::ProcessError error) {
            // Only a failed start is answered here, since no finished signal follows it. After a
            // crash finished still comes and replies.
            if (error == QProcess::FailedToStart) {
                Log::write(
                    QStringLiteral("Cannot run %1: %2").arg(process->program(), process->errorString()));
                reply(QString());
            }
        });
    // A query that hangs counts as no handler.
    QTimer::singleShot(kQueryTimeoutMs, process, [process, reply] {
        // The process is the timer's context object, so once reply() has had it deleted the timer
        // no longer fires.
        process->kill();
        reply(QString());
    });
    process->start(program, queryArguments(scheme));
}
