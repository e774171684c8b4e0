#include "platform/XdgMailService.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>

bool XdgMailService::canSendMail() const
{
    if (m_canSend < 0) {
        m_canSend = 0;
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (!xdgMime.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty()) {
            QProcess query;
            query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                                  QStringLiteral("x-scheme-handler/mailto")});
            if (query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit)
                m_canSend = query.readAllStandardOutput().trimmed().isEmpty() ? 0 : 1;
            else
                query.kill();
        }
    }
    return m_canSend == 1;
}

QStringList XdgMailService::arguments(const MailMessage& mail)
{
    // mailto carries plain text only: an HTML body goes as the text it reads as.
    const QString body = mail.isHtml ? QTextDocumentFragment::fromHtml(mail.body).toPlainText() : mail.body;
    QStringList args{QStringLiteral("--utf8")};
    if (!mail.subject.isEmpty())
        args << QStringLiteral("--subject") << mail.subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& to : mail.recipients) {
        const QString address = to.trimmed();
        // An address is never an option of xdg-email.
        if (!address.isEmpty() && !address.startsWith(QLatin1Char('-')))
            args << address;
    }
    return args;
}

bool XdgMailService::send(const MailMessage& mail)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments(mail));
}
