/*
 * Drives the home menu's popup with a property list of its own records. The fixture writes the
 * list before the app launches and takes the popup from the home menu; show() then posts the
 * display event with a record number and waits for the slide. Tests press Yes or No and judge the
 * outcome by the popup's frame, the links the fake opener received, the presented mail composer
 * and the log. The number conversion is tested at the end without an application.
 */
#include "app/ExercisesAppDelegate.h"
#include "app/RootViewController.h"
#include "data/Globals.h"
#include "menus/AlertGUIView.h"
#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/MailComposer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "tests/support/AppTest.h"
#include "tests/support/QtPrinters.h"

#include <QFile>

namespace {

// The order and gaps of these nine records matter to the tests. Number 7 appears twice, first as a
// string and then as an integer; number 3 names an HTML file that is not written; number 4 spells
// its action with a capital E; number 5 has no action and number 6 opens without a link. Inserting
// a record before the first number 7 changes the visit counts expected by the lookup test.
const char* const kPopups = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
  <dict><key>Id</key><integer>1</integer><key>Title</key><string>Link</string>
        <key>Image</key><string>Home Logo.png</string>
        <key>Action</key><string>open</string><key>Link</key><string>https://example.org/one</string></dict>
  <dict><key>Id</key><integer>2</integer><key>Title</key><string>Mail</string>
        <key>Action</key><string>email</string><key>EmailTo</key><string>coach@example.org</string>
        <key>EmailSubject</key><string>My week</string><key>EmailBody</key><string>Plain words</string>
        <key>EmailHtmlBody</key><string>PopupMail.html</string></dict>
  <dict><key>Id</key><integer>3</integer><key>Action</key><string>email</string>
        <key>EmailSubject</key><string>No file</string><key>EmailBody</key><string>Plain words</string>
        <key>EmailHtmlBody</key><string>NotInTheBundle.html</string></dict>
  <dict><key>Id</key><integer>4</integer><key>Action</key><string>Email</string>
        <key>Link</key><string>https://example.org/four</string>
        <key>EmailSubject</key><string>Never</string></dict>
  <dict><key>Id</key><integer>5</integer><key>Title</key><string>Nothing to do</string></dict>
  <dict><key>Id</key><integer>6</integer><key>Action</key><string>open</string></dict>
  <dict><key>Id</key><string>7</string><key>Action</key><string>open</string>
        <key>Link</key><string>https://example.org/seven-first</string></dict>
  <dict><key>Id</key><integer>7</integer><key>Action</key><string>open</string>
        <key>Link</key><string>https://example.org/seven-second</string></dict>
  <dict><key>Id</key><integer>8</integer><key>Title</key><string>Eight</string>
        <key>Description</key><string>All the words</string>
        <key>ButtonYesText</key><string>Sure</string><key>ButtonNoText</key><string>Later</string></dict>
</array>
</plist>
)";

const char* const kHtml = "<html><body><p>Hello <b>coach</b></p></body></html>";

class AlertGUIViewTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const QString bundle = privateBundle();
        // The files are put in place before launch(), so the app starts with these records and not
        // with others.
        write(bundle + QStringLiteral("/Popup.plist"), kPopups);
        addToManifest(bundle, QStringLiteral("Popup.plist"));
        write(bundle + QStringLiteral("/PopupMail.html"), kHtml);
        launch();
        homeMenu = dynamic_cast<RootViewController*>(app->navigationController()->rootViewController());
        // A fatal failure in SetUp() keeps the test body from running, so the tests use homeMenu
        // and popup without checking them again.
        ASSERT_NE(homeMenu, nullptr);
        popup = homeMenu->m_AlertGUIView.data();
        ASSERT_NE(popup, nullptr);
        advance(1);
    }

    static void write(const QString& path, const char* content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    void show(int number)
    {
        // The event carries the number as text. The following second lets the slide finish, since
        // shown() accepts only the final frame.
        NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"),
                                                 QString::number(number));
        advance(1);
        ASSERT_TRUE(shown());
    }

    QRect cover() const { return View::bounds(homeMenu->view()); }
    // Shown and hidden differ by frame alone; in both states the popup stays a child of the home
    // view. With a home view 320 wide and 480 high, shown is the rectangle at 0,0 and hidden is
    // the same rectangle at 0,480, just below the visible area. A popup still sliding is neither.
    bool shown() const { return popup->parentWidget() == homeMenu->view() && View::frame(popup) == cover(); }
    bool hidden() const
    {
        return popup->parentWidget() == homeMenu->view() &&
               View::frame(popup) == cover().translated(0, cover().height());
    }
    // Gives nullptr when nothing is presented and also when something other than a mail composer
    // is.
    MailComposer* composer() const
    {
        return dynamic_cast<MailComposer*>(homeMenu->presentedViewController());
    }

    RootViewController* homeMenu = nullptr;
    AlertGUIView* popup = nullptr;
};

TEST_F(AlertGUIViewTest, YesOnALinkOpensItAndSlidesOutAtOnce)
{
    // The popup leaves whether or not the link could be opened; only the log line depends on the
    // opener's answer.
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        // The fake keeps its list between passes, so without this the second pass would see two
        // links.
        fakes.urls->opened.clear();
        fakes.urls->answer = opens;
        show(1);
        Log::Capture log;
        popup->m_ctrlBtnYes->click();
        EXPECT_EQ(fakes.urls->opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/one"))}));
        advance(0.6);
        EXPECT_TRUE(hidden());
        EXPECT_EQ(log.count(QStringLiteral("Opened url")), opens ? 1 : 0);
    }
}

TEST_F(AlertGUIViewTest, YesWithoutAnythingToDoKeepsThePopup)
{
    // Record 5 has no action at all, while record 6 has the open action but no link.
    for (const int number : {5, 6}) {
        SCOPED_TRACE(number);
        show(number);
        popup->m_ctrlBtnYes->click();
        advance(1);
        EXPECT_TRUE(shown());
        EXPECT_TRUE(fakes.urls->opened.isEmpty());
        EXPECT_EQ(composer(), nullptr);
    }
}

TEST_F(AlertGUIViewTest, TheFirstOfTwoRecordsWithOneNumberIsActedOn)
{
    // The first record numbered 7 holds it as a string, so this also shows that text numbers
    // match.
    show(7);
    popup->m_ctrlBtnYes->click();
    EXPECT_EQ(fakes.urls->opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/seven-first"))}));
}

TEST_F(AlertGUIViewTest, EmailWithCapitalEIsALink)
{
    // The action is compared with its case, so Email is not the mail action and the record's link
    // is opened, although it has a mail subject too.
    show(4);
    popup->m_ctrlBtnYes->click();
    EXPECT_EQ(fakes.urls->opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/four"))}));
    EXPECT_EQ(composer(), nullptr);
}

TEST_F(AlertGUIViewTest, YesOnAnEmailPresentsTheComposerAndKeepsThePopupBeneath)
{
    struct Case
    {
        int number;
        QStringList recipients;
        QString subject;
        QString body;
        bool html;
    };
    // For record 2 the HTML file from the bundle takes the place of the plain EmailBody. Record 3
    // names a file that is absent, so its plain body is used and the message is not marked as
    // HTML; having no EmailTo, it gets an empty recipient list.
    const Case cases[] = {
        {2,
         {QStringLiteral("coach@example.org")},
         QStringLiteral("My week"),
         QString::fromLatin1(kHtml),
         true},
        {3, {}, QStringLiteral("No file"), QStringLiteral("Plain words"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        show(c.number);
        popup->m_ctrlBtnYes->click();
        advance(1);
        MailComposer* mail = composer();
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(mail->message().recipients, c.recipients);
        EXPECT_EQ(mail->message().subject, c.subject);
        EXPECT_EQ(mail->message().body, c.body);
        EXPECT_EQ(mail->message().isHtml, c.html);
        EXPECT_EQ(mail->tintColor(), QColor(108, 138, 213));
        EXPECT_TRUE(shown());

        Log::Capture log;
        // Unlike a link, a mail keeps the popup in place until the composer has finished, and only
        // then does it slide out.
        mail->cancel();
        advance(1);
        EXPECT_TRUE(log.contains(QStringLiteral("Result: canceled")));
        EXPECT_EQ(composer(), nullptr);
        EXPECT_TRUE(hidden());
    }
}

TEST_F(AlertGUIViewTest, EveryComposerResultIsLoggedAndSlidesThePopupOut)
{
    using Result = MailComposeDelegate::Result;
    struct Case
    {
        Result result;
        const char* line;
    };
    for (const Case c : {Case{Result::Cancelled, "Result: canceled"}, Case{Result::Saved, "Result: saved"},
                         Case{Result::Sent, "Result: sent"}, Case{Result::Failed, "Result: failed"}}) {
        SCOPED_TRACE(c.line);
        show(2);
        popup->m_ctrlBtnYes->click();
        advance(1);
        ASSERT_NE(composer(), nullptr);
        Log::Capture log;
        // Calling the delegate directly reaches each result, the failed one included, without
        // involving a mail client. The composer must still be presented here, as it is passed by
        // reference.
        popup->mailComposeControllerDidFinish(*composer(), c.result);
        advance(1);
        EXPECT_EQ(log.count(QString::fromLatin1(c.line)), 1);
        EXPECT_EQ(composer(), nullptr);
        EXPECT_TRUE(hidden());
    }
}

TEST_F(AlertGUIViewTest, CannotSendMailShowsTheAlertAndKeepsThePopup)
{
    // Without a mail account the popup answers with a one-button alert, and closing that alert
    // leaves the popup up, so the user can still choose No.
    fakes.mail->canSend = false;
    show(2);
    popup->m_ctrlBtnYes->click();
    Alert* alert = Alert::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->message(), L("Lang_CannotSendMail_Alert"));
    EXPECT_EQ(alert->buttonTitles(), QStringList({L("Lang_OK")}));
    EXPECT_EQ(composer(), nullptr);
    alert->clickButton(0);
    advance(1);
    EXPECT_TRUE(shown());
}

TEST_F(AlertGUIViewTest, ARecordWithoutAnImageKeepsTheLastPicture)
{
    show(1);
    const QPixmap logo = popup->m_ctrlImgBg->image();
    EXPECT_FALSE(logo.isNull());
    EXPECT_TRUE(popup->m_ctrlImgBg->isVisible());
    popup->m_ctrlBtnNo->click();
    advance(1);
    show(5);
    EXPECT_EQ(popup->m_ctrlTitle->text(), QStringLiteral("Nothing to do"));
    // Record 5 has no image. Equal cache keys mean the label still holds the very same pixmap, not
    // a second one loaded with the same content.
    EXPECT_EQ(popup->m_ctrlImgBg->image().cacheKey(), logo.cacheKey());
}

TEST_F(AlertGUIViewTest, ANumberWithoutARecordChangesNothing)
{
    show(5);
    // No record has number 99. Set_Values() and the Yes button each look it up and each log one
    // miss, hence the count of two, while the title from record 5 stays.
    popup->setM_iAlertTag(99);
    Log::Capture log;
    popup->Set_Values();
    popup->m_ctrlBtnYes->click();
    advance(1);
    EXPECT_EQ(log.count(QStringLiteral("Not Found")), 2);
    EXPECT_EQ(popup->m_ctrlTitle->text(), QStringLiteral("Nothing to do"));
    EXPECT_TRUE(shown());
}

TEST_F(AlertGUIViewTest, FillsItsTextsFromTheRecordAndNoSlidesItOut)
{
    struct Case
    {
        int number;
        const char* title;
        const char* detail;
        const char* yes;
        const char* no;
    };
    // Record 5 comes after record 8 on purpose of the check: its missing description and button
    // texts must clear the earlier ones, whereas a missing image leaves the old picture.
    for (const Case& c :
         {Case{8, "Eight", "All the words", "Sure", "Later"}, Case{5, "Nothing to do", "", "", ""}}) {
        SCOPED_TRACE(c.number);
        show(c.number);
        EXPECT_EQ(popup->m_ctrlTitle->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(popup->m_ctrlDetail->text(), QString::fromLatin1(c.detail));
        EXPECT_EQ(popup->m_ctrlBtnYes->title(), QString::fromLatin1(c.yes));
        EXPECT_EQ(popup->m_ctrlBtnNo->title(), QString::fromLatin1(c.no));
        popup->m_ctrlBtnNo->click();
        advance(0.5);
        EXPECT_TRUE(hidden());
    }
}

TEST_F(AlertGUIViewTest, ALookupLogsEveryRecordItVisitsUpToTheMatch)
{
    const QString prefix = QStringLiteral("oDictTemp '");
    struct Case
    {
        int number;
        int visited;
        bool found;
    };
    // The lookup logs one line per record and stops at the match. Number 3 is the third record, so
    // three lines; number 7 stops at the seventh, before its duplicate; number 99 passes all nine
    // and finds nothing.
    for (const Case& c : {Case{1, 1, true}, Case{3, 3, true}, Case{7, 7, true}, Case{99, 9, false}}) {
        SCOPED_TRACE(c.number);
        popup->setM_iAlertTag(c.number);
        Log::Capture log;
        EXPECT_EQ(popup->Get_Dict().has_value(), c.found);
        const QStringList lines = log.lines().filter(prefix);
        EXPECT_EQ(lines.size(), c.visited);
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(prefix) && line.endsWith(QLatin1Char('\''))) << qPrintable(line);
    }
}

TEST(AlertGUIViewNumbers, ReadLikeTextIntegerValues)
{
    struct Case
    {
        QVariant value;
        int expected;
    };
    // Text is read from its start: leading space and a sign are accepted, and reading stops at the
    // first character that is not a digit, so 7abc gives 7 and abc gives 0. A double loses its
    // fraction, 2.9 giving 2. A number too large for an int is held at the largest int instead of
    // wrapping.
    const Case cases[] = {
        {QVariant(qlonglong(12)), 12},
        {QVariant(QStringLiteral("12")), 12},
        {QVariant(QStringLiteral(" -3")), -3},
        {QVariant(QStringLiteral("7abc")), 7},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(QString()), 0},
        {QVariant(2.9), 2},
        {QVariant(true), 1},
        {QVariant(), 0},
        {QVariant(QStringLiteral("99999999999")), 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(AlertGUIView::integerValue(c.value), c.expected);
    }
}

} // namespace
