#include "platform/MailComposer.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace {

class Finishes : public MailComposeDelegate
{
  public:
    void mailComposeControllerDidFinish(MailComposer&, Result result) override { results.append(result); }
    QList<Result> results;
};

class MailComposerTest : public TestEnvironment
{
  protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        window = new Window();
        window->makeKeyAndVisible();
        composer = std::make_shared<MailComposer>();
        composer->setMailComposeDelegate(&finishes);
        composer->setToRecipients({QStringLiteral("feedback@midline.example")});
        composer->setSubject(QStringLiteral("Midline 1.0 feedback"));
        composer->setTintColor(QColor(108, 138, 213));
    }
    void TearDown() override
    {
        composer.reset();
        TestEnvironment::TearDown();
    }
    template <typename T> T* field(const char* name)
    {
        return composer->view()->findChild<T*>(QString::fromLatin1(name));
    }

    Window* window = nullptr;
    std::shared_ptr<MailComposer> composer;
    Finishes finishes;
};

TEST_F(MailComposerTest, ShowsTheMailAsItWillRead)
{
    composer->setMessageBody(
        QStringLiteral("<p>Hello <b>Midline</b> team,</p><p>I would like to suggest...</p>"), true);
    window->setRootViewController(composer);
    EXPECT_EQ(field<QLineEdit>("mailTo")->text(), QStringLiteral("feedback@midline.example"));
    EXPECT_EQ(field<QLineEdit>("mailSubject")->text(), QStringLiteral("Midline 1.0 feedback"));
    auto* body = field<QTextBrowser>("mailBody");
    EXPECT_TRUE(body->toPlainText().startsWith(QStringLiteral("Hello Midline team,"))); // rendered, not tags
    EXPECT_TRUE(body->isReadOnly());

    const QImage image = window->grab().toImage();
    if (const QString shots = qEnvironmentVariable("MIDLINE_SHOTS"); !shots.isEmpty())
        image.save(shots + QStringLiteral("/mail-composer.png"));
    EXPECT_EQ(image.pixelColor(window->width() / 2, 3), QColor(108, 138, 213)); // the tinted bar
}

TEST_F(MailComposerTest, SendHandsWhatTheUserTypedToTheMailService)
{
    composer->setMessageBody(QStringLiteral("Plain words"), false);
    composer->view();
    field<QLineEdit>("mailSubject")->setText(QStringLiteral("Edited"));
    field<QLineEdit>("mailTo")->setText(QStringLiteral("a@example.org; b@example.org,"));
    field<QTextBrowser>("mailBody")->setPlainText(QStringLiteral("Typed here"));
    composer->view()->show();
    QTest::mouseClick(field<QPushButton>("mailSend"), Qt::LeftButton);
    ASSERT_EQ(fakes.mail->sent.size(), 1);
    const MailMessage& sent = fakes.mail->sent.first();
    EXPECT_EQ(sent.subject, QStringLiteral("Edited"));
    EXPECT_EQ(sent.recipients,
              (QStringList{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}));
    EXPECT_EQ(sent.body, QStringLiteral("Typed here"));
    EXPECT_FALSE(sent.isHtml);
    EXPECT_EQ(finishes.results, QList<MailComposeDelegate::Result>{MailComposeDelegate::Result::Sent});
}

TEST_F(MailComposerTest, FinishesWithWhatHappened)
{
    fakes.mail->sendResult = false;
    composer->send();
    QTest::mouseClick(field<QPushButton>("mailCancel"), Qt::LeftButton);
    EXPECT_EQ(finishes.results, (QList<MailComposeDelegate::Result>{MailComposeDelegate::Result::Failed,
                                                                    MailComposeDelegate::Result::Cancelled}));
    EXPECT_EQ(fakes.mail->sent.size(), 1);
}

TEST_F(MailComposerTest, CanSendFollowsTheMailService)
{
    EXPECT_TRUE(MailComposer::canSendMail());
    fakes.mail->canSend = false;
    EXPECT_FALSE(MailComposer::canSendMail());
    Services::get().mail.reset();
    EXPECT_FALSE(MailComposer::canSendMail());
    composer->send();
    EXPECT_EQ(finishes.results, QList<MailComposeDelegate::Result>{MailComposeDelegate::Result::Failed});
}

} // namespace
