/*
 * Hands a mail to the desktop by running xdg-email as a separate process, and gives one answer
 * through a callback. send() finds the program, builds its command line with arguments() and then
 * lets three events compete for the answer: a failed start, the end of the process, or the
 * hand-over time running out. A counter follows the process objects from creation to deletion.
 * canSendMail() is a separate probe that blocks its caller.
 */
#include "platform/XdgMailService.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace {
// Raised in send() before the start and lowered when the QProcess object is destroyed, which comes
// a little after the process ends.
int g_handOversRunning = 0;
} // namespace

int XdgMailService::handOversRunning()
{
    return g_handOversRunning;
}

bool XdgMailService::canSendMail() const
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        return false;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/mailto")});
    // Also false when xdg-mime cannot start. The caller can wait about four seconds: three here
    // and one after the kill.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

QStringList XdgMailService::arguments(const MailMessage& mail)
{
    // mailto carries plain text only: an HTML body goes as the text it reads as.
    const QString body = mail.isHtml ? QTextDocumentFragment::fromHtml(mail.body).toPlainText() : mail.body;
    // Options come first and addresses last; an empty subject or body leaves out its option name
    // too.
    QStringList args{QStringLiteral("--utf8")};
    if (!mail.subject.isEmpty())
        args << QStringLiteral("--subject") << mail.subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& to : mail.recipients) {
        // Trimmed before the test, so " -x" is seen as "-x" and dropped.
        const QString address = to.trimmed();
        // An address is never an option of xdg-email.
        if (!address.isEmpty() && !address.startsWith(QLatin1Char('-')))
            args << address;
    }
    return args;
}

void XdgMailService::send(const MailMessage& mail, std::function<void(bool)> completion)
{
    // Shared by the copies of finish: if the timer answers true after 5 seconds and the process
    // fails after 7, the failure is logged but not reported.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, completion](bool ok) {
        if (*answered)
            return;
        *answered = true;
        if (completion)
            completion(ok);
    };
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        Log::write(QStringLiteral("xdg-email is not installed"));
        dispatchMain([finish] { finish(false); });
        return;
    }
    // Not parented: a mail client that outlives the app keeps running.
    auto* process = new QProcess();
    ++g_handOversRunning;
    QObject::connect(process, &QObject::destroyed, [] { --g_handOversRunning; });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, finish](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash also ends in finished()
                         Log::write(QStringLiteral("xdg-email did not start: ") + process->errorString());
                         finish(false);
                         // finished() does not follow a failed start, so the object is freed here,
                         // and deferred because its own signal is still being delivered.
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int exitCode, QProcess::ExitStatus status) {
                         const bool ok = status == QProcess::NormalExit && exitCode == 0;
                         if (status != QProcess::NormalExit)
                             Log::write(QStringLiteral("xdg-email crashed"));
                         else if (exitCode != 0)
                             Log::write(QStringLiteral("xdg-email failed with exit code %1").arg(exitCode));
                         finish(ok);
                         process->deleteLater();
                     });
    RunLoop::main().schedule(
        kHandOverSeconds, [finish] { finish(true); }, process);
    // Started last, because a failed start can be signalled from within start().
    process->start(program, arguments(mail));
}
