/*
 * Presents the screen that closes a workout session and checks its prompts, the stored flags, the
 * result list and what its buttons set off. Most tests go through presentEnd, which fills the
 * shared session index, results and session number before presenting, and leave, which presses
 * Continue and lets the dismissal finish. Notifications are collected in one list by observers
 * that live from SetUp to TearDown. Preference flags outlast a single presentation, so loops that
 * need a fresh start clear them in each round.
 */
#include "tests/workout/WorkoutScreenTest.h"

#include "data/Utility.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/StoreReview.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "screens/ScreenUtility.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallExerciseDb.h"
#include "workout/EndSessionUtility.h"
#include "workout/SessionEndCellView.h"
#include "workout/SessionEndHowView.h"
#include "workout/SessionEndViewController.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>

namespace {

// The keys are spelled out here so that the tests also pin the names under which the flags are
// stored.
const QString kEnjoyShown = QStringLiteral("END_SESSION_END_ENJOY_SHOWN");
const QString kGreen = QStringLiteral("END_SESSION_RATED_HIGH_GREEN");
const QString kReviewShown = QStringLiteral("REVIEW_CONTROLLER_SHOWN");

// Six results, each above zero, so the session counts as completed. The last one uses exercise id
// 0, which is a valid id.
QList<ST_SessionResult> sixResults()
{
    return {{1, 12}, {2, 15}, {3, 9}, {4, 20}, {5, 11}, {0, 30}};
}

class SessionEndTest : public WorkoutScreenTest
{
protected:
    void SetUp() override
    {
        WorkoutScreenTest::SetUp();
        launch();
        // Both observers are registered under this fixture as owner, so one removeObserver call in
        // TearDown takes them off. Their lambdas capture the fixture and must be gone before it
        // is.
        NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"),
                                                        [this](const Notification& n) { posted.append(n); });
        NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("EVENT_DISPLAY_MORE_RESULTS"),
                                                        [this](const Notification& n) { posted.append(n); });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(this);
        WorkoutScreenTest::TearDown();
    }

    // Presented as the rest page presents it, with g_iSessionIndex already moved past the session.
    std::shared_ptr<SessionEndViewController>
    presentEnd(int sessionValue, const QList<ST_SessionResult>& results = sixResults(), int sessionNumber = 1,
               int popupTag = 0)
    {
        // The prompt and the completed mark are settled while the screen is being presented, so
        // the index, the results and the number must be in place before that. The value is the
        // index after the session: 2 means the second session, at index 1, has just been finished.
        g_iSessionIndex = sessionValue;
        app->m_arrSessionResult() = results;
        app->setM_iSessionIdForCompletedMarking(sessionNumber);
        // The layout follows the idiom at the time of the call, so a test that wants the other
        // layout sets the idiom first.
        auto end = std::make_shared<SessionEndViewController>(
            Device::isPad() ? QStringLiteral("SessionEndViewController_iPad")
                            : QStringLiteral("SessionEndViewController"));
        end->setModalPresentationStyle(ViewController::PresentationStyle::FullScreen);
        end->setM_iPopupTag(popupTag);
        nav()->presentViewController(end, false);
        // Continue stays hidden until the pass after the presentation; this gets the screen past
        // that point.
        advance(0.1);
        return end;
    }

    // Continue, then the dismissal runs to its end.
    void leave(SessionEndViewController& end)
    {
        end.m_ctrlBtnContinue->click();
        advance(1.0);
    }

    // Searches the view's children, so the result is null both when no prompt was shown and when
    // it has already been taken off.
    static SessionEndHowView* prompt(SessionEndViewController& end)
    {
        return end.view()->findChild<SessionEndHowView*>();
    }

    // The answer is an index into the names and must be from 1 to 3; slot 0 is a filler. A null
    // prompt gives a null button, so the caller can check both with one assertion.
    static Button* answerButton(SessionEndHowView* prompt, int answer)
    {
        static const char* names[] = {"", "m_btnRed", "m_btnOrange", "m_btnGreen"};
        return prompt ? prompt->findChild<Button*>(QString::fromLatin1(names[answer])) : nullptr;
    }

    // Resets the three prompt flags and the review request count. Marks for completed sessions
    // stay.
    static void clearFlags()
    {
        for (const QString& key : {kEnjoyShown, kGreen, kReviewShown})
            Preferences::standard().remove(key);
        StoreReview::resetForTesting();
    }

    QList<Notification> posted;
};

TEST_F(SessionEndTest, FlagRules)
{
    // The value is the session index after the session. In this table the enjoy prompt comes at
    // value 2 with none of the three flags set, and a review request at value 3 with the green
    // mark set and no request made before. Value 0, where the index has wrapped, gives neither.
    const struct
    {
        bool enjoyShown, green, reviewShown;
        int value;
        bool canEnjoy, canReview;
    } cases[] = {
        {false, false, false, 2, true, false},  {false, false, false, 3, false, false},
        {true, false, false, 2, false, false},  {false, true, false, 2, false, false},
        {true, true, false, 3, false, true},    {true, true, true, 3, false, false},
        {false, false, true, 2, false, false},  {true, true, false, 0, false, false},
        {false, false, false, 0, false, false}, {true, true, false, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enjoyShown << c.green << c.reviewShown << " value " << c.value);
        clearFlags();
        if (c.enjoyShown)
            EndSessionUtility::setEnjoyShown();
        if (c.green)
            EndSessionUtility::markForGreenReview();
        if (c.reviewShown)
            EndSessionUtility::setReviewControllerShown();
        EXPECT_EQ(EndSessionUtility::canDisplayEnjoy(c.value), c.canEnjoy);
        EXPECT_EQ(EndSessionUtility::canShowReviewController(c.value), c.canReview);
        // Once a review was requested the green mark reads as unset, although its own flag was
        // stored.
        EXPECT_EQ(EndSessionUtility::isMarkedForGreenReview(), c.green && !c.reviewShown);
    }
    // Only the exact text counts as set.
    clearFlags();
    Utility::saveInDefault(kEnjoyShown, QStringLiteral("yes"));
    EXPECT_FALSE(EndSessionUtility::isEnjoyShown());
}

// The first screen is left without an answer. The loop then begins with value 2 again, which shows
// that displaying the prompt is enough to use it up.
TEST_F(SessionEndTest, EnjoyPromptOnTheFirstEndOfTheSecondSessionOnly)
{
    auto end = presentEnd(2);
    SessionEndHowView* shown = prompt(*end);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(end->m_SessionEndHowView.data(), shown);
    EXPECT_EQ(Utility::getFromDefault(kEnjoyShown), QStringLiteral("YES")); // before any answer
    EXPECT_EQ(shown->geometry(), end->view()->rect());
    // Qt paints sibling widgets in child order, so the last child lies on top of the others.
    EXPECT_EQ(end->view()->children().last(), shown); // topmost
    EXPECT_EQ(shown->m_lblTitle->text(), L("Lang_How_Are_You_Enjoying"));
    EXPECT_NE(shown->delegate(), nullptr);
    // The panel's drop shadow: black at 0.7, radius 2, 2 down.
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(shown->m_viewContainer->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 2.0);
    EXPECT_EQ(shadow->offset(), QPointF(0, 2));
    EXPECT_EQ(shadow->color().rgb(), QColor(Qt::black).rgb());
    // The colour keeps its channels as integers, so 0.7 comes back only approximately.
    EXPECT_NEAR(shadow->color().alphaF(), 0.7, 0.01);
    // Layout passes keep it over the whole screen.
    end->view()->resize(end->view()->width() - 40, end->view()->height() - 60);
    EXPECT_EQ(shown->geometry(), end->view()->rect());
    leave(*end);

    // Value 3 is among these, but without a green answer it leads to no review request, hence the
    // count of 0 afterwards.
    for (int value : {2, 0, 1, 3, 4}) {
        SCOPED_TRACE(value);
        auto again = presentEnd(value);
        EXPECT_EQ(prompt(*again), nullptr);
        leave(*again);
    }
    EXPECT_EQ(StoreReview::requestCount(), 0);
}

TEST_F(SessionEndTest, ReviewOnlyAfterAGreenAnswerOnTheThirdSession)
{
    // Answers 1, 2 and 3 press the red, orange and green buttons. Only 3 stores the green mark
    // that a later request depends on.
    for (int answer : {1, 2, 3}) {
        SCOPED_TRACE(answer);
        clearFlags();
        auto asked = presentEnd(2);
        ASSERT_NE(answerButton(prompt(*asked), answer), nullptr);
        answerButton(prompt(*asked), answer)->click();
        // Longer than the 2.3 seconds the answered prompt takes to fade, so it is gone before
        // Continue is pressed.
        advance(2.5);
        leave(*asked);
        // A flag that was never stored reads as an empty string.
        EXPECT_EQ(Utility::getFromDefault(kGreen), answer == 3 ? QStringLiteral("YES") : QStringLiteral(""));

        // The second round guards against a repeated request: after a green answer the count must
        // be 1, not 2.
        for (int round = 0; round < 2; ++round) {
            auto third = presentEnd(3);
            EXPECT_EQ(prompt(*third), nullptr);
            leave(*third);
        }
        EXPECT_EQ(StoreReview::requestCount(), answer == 3 ? 1 : 0);
        EXPECT_EQ(Utility::getFromDefault(kReviewShown),
                  answer == 3 ? QStringLiteral("YES") : QStringLiteral(""));
        // After the request neither prompt comes again.
        auto later = presentEnd(2);
        EXPECT_EQ(prompt(*later), nullptr);
        leave(*later);
    }
}

TEST_F(SessionEndTest, AfterTheLastSessionNeitherPrompt)
{
    // The green mark would be enough for a request at value 3, as the four-session case of the
    // next test shows. Here the value 0 holds it back, and neither shown flag may be stored.
    EndSessionUtility::markForGreenReview();
    auto end = presentEnd(0);
    EXPECT_EQ(prompt(*end), nullptr);
    EXPECT_EQ(StoreReview::requestCount(), 0);
    EXPECT_EQ(Utility::getFromDefault(kReviewShown), QStringLiteral(""));
    EXPECT_EQ(Utility::getFromDefault(kEnjoyShown), QStringLiteral(""));
}

// Through the player, which moves the session index on (and wraps it after the table's last row).
TEST_F(SessionEndTest, PromptsFollowTheFinishedSessionsPositionInTheTable)
{
    // The value is not passed in but comes from the player. With three sessions, finishing index 1
    // moves it to 2 and brings the prompt, while finishing index 2 wraps it to 0 and brings
    // nothing, green mark or not. With four sessions index 2 moves on to 3, and the request is
    // made.
    const struct
    {
        int sessions;
        int finishedIndex;
        bool green;
        bool prompt;
        bool review;
    } cases[] = {
        {2, 1, false, false, false}, // the second of two is the last: the index wraps to 0
        {3, 1, false, true, false},
        {3, 2, true, false, false}, // the third of three is the last
        {4, 2, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sessions << " sessions, index " << c.finishedIndex);
        clearFlags();
        if (c.green)
            EndSessionUtility::markForGreenReview();
        SmallExerciseDb content;
        content.sessions.clear();
        // A row starts with the session's number, followed by its six exercise ids.
        for (int n = 1; n <= c.sessions; ++n)
            content.sessions.append(QStringLiteral("(%1,1,2,3,4,5,6,0)").arg(n));
        const QString path = home() + QStringLiteral("/Exercise%1.sql").arg(c.sessions);
        ASSERT_TRUE(content.write(path));
        // The new path has to be set before the reload, and both must precede the player, which
        // works on the loaded sessions.
        app->setDatabasePath(path);
        app->loadData();

        auto player = openPlayer(c.finishedIndex);
        // One click for each of the row's six exercises; the last one ends the session and brings
        // up the end screen over the player.
        for (int step = 0; step < 6; ++step)
            child<Button>(*player, "next_o")->click();
        advance(1.0);
        // The cast gives null if another screen or none was presented, so the assertion below
        // covers both.
        auto* end = dynamic_cast<SessionEndViewController*>(player->presentedViewController());
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(prompt(*end) != nullptr, c.prompt);
        EXPECT_EQ(StoreReview::requestCount(), c.review ? 1 : 0);
        EXPECT_EQ(Utility::getFromDefault(kReviewShown),
                  c.review ? QStringLiteral("YES") : QStringLiteral(""));
        leave(*end);
        // Takes the player off again so that the next case starts from the root screen.
        nav()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SessionEndTest, MarksTheSessionCompletedOnlyWhenEveryResultCounts)
{
    QList<ST_SessionResult> withZero = sixResults();
    // A single zero among six results is enough to keep the session from being marked.
    withZero[2].m_iAchieved = 0;
    const struct
    {
        const char* name;
        QList<ST_SessionResult> results;
        bool completed;
    } cases[] = {{"all above zero", sixResults(), true},
                 {"one zero", withZero, false},
                 {"nothing recorded", {}, true}};
    // The number goes up with each case, so a YES stored for session 4 cannot be mistaken for the
    // outcome of session 5 or 6. The case with no results still expects the mark, since none of
    // them is zero.
    int number = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto end = presentEnd(1, c.results, number);
        EXPECT_EQ(Utility::getFromDefault(QStringLiteral("COMPLETED_SESSION_%1").arg(number)),
                  c.completed ? QStringLiteral("YES") : QStringLiteral(""));
        leave(*end);
        ++number;
    }
}

TEST_F(SessionEndTest, ListsTheResultsWithTheirUnits)
{
    auto end = presentEnd(1);
    EXPECT_EQ(end->m_ctrlLblTitle->text(), L("Lang_Session_Finished"));
    EXPECT_EQ(end->m_ctrlLblSubTitle->text(), L("Lang_Completed_Exercises"));
    EXPECT_EQ(end->m_ctrlBtnMore->title(), L("Lang_More_Results"));
    EXPECT_EQ(end->m_ctrlBtnSupport->title(), L("Lang_Support_Review"));
    TableView* table = end->m_ctrlTable;
    ASSERT_EQ(table->numberOfRowsInSection(0), 6);
    const QList<ST_SessionResult> results = sixResults();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        auto* cell = qobject_cast<SessionEndCellView*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        // Rows keep the order of the results. The first one, id 1 with 12 achieved, must show that
        // exercise's name and "12" followed by its unit.
        const int id = results.at(row).m_iExerciseId;
        EXPECT_EQ(cell->m_ctrlLblName->text(), app->getExerciseName(id));
        EXPECT_EQ(cell->m_ctrlLblValue->text(),
                  QStringLiteral("%1 %2").arg(results.at(row).m_iAchieved).arg(app->getExerciseUnit(id)));
    }
    // Exercise id 0 must be looked up like the others and not be taken for a missing exercise.
    EXPECT_TRUE(qobject_cast<SessionEndCellView*>(table->cellForRowAtIndexPath({0, 5}))
                    ->m_ctrlLblValue->text()
                    .endsWith(app->getExerciseUnit(0)));
}

TEST_F(SessionEndTest, ContinueShowsOnTheNextPassAndPostsThePopupAtOnce)
{
    for (int tag : {0, 7}) {
        SCOPED_TRACE(tag);
        posted.clear();
        g_iSessionIndex = 1;
        // Built by hand because presentEnd advances the clock and would miss the moment when
        // Continue is still hidden.
        auto end = std::make_shared<SessionEndViewController>(QStringLiteral("SessionEndViewController"));
        end->setM_iPopupTag(tag);
        nav()->presentViewController(end, false);
        EXPECT_TRUE(end->m_ctrlBtnContinue->isHidden());
        // Zero seconds still runs one pass, which is all that Continue waits for.
        advance(0.0);
        ASSERT_FALSE(end->m_ctrlBtnContinue->isHidden());

        end->m_ctrlBtnContinue->click();
        // The notification goes out inside the click, before the screen has slid away. It carries
        // the popup tag as text, and a tag of 0 is posted as well.
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted.at(0).name, QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"));
        EXPECT_EQ(posted.at(0).object.toString(), QString::number(tag));
        EXPECT_TRUE(end->view()->isVisible()); // still sliding away
        advance(1.0);
        EXPECT_FALSE(end->view()->isVisible());
        EXPECT_EQ(nav()->presentedViewController(), nullptr);
        // The end of the dismissal must not post a second time.
        EXPECT_EQ(posted.size(), 1);
    }
}

TEST_F(SessionEndTest, MoreResultsPostsOnceTheDismissalHasCompleted)
{
    auto end = presentEnd(1);
    end->m_ctrlBtnMore->click();
    // Unlike Continue, this button waits: nothing is posted at the click, and the notification
    // comes once the screen is gone. Its object is an invalid QVariant, as there is nothing to
    // pass on.
    EXPECT_TRUE(posted.isEmpty());
    advance(1.0);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.at(0).name, QStringLiteral("EVENT_DISPLAY_MORE_RESULTS"));
    EXPECT_FALSE(posted.at(0).object.isValid());
    EXPECT_EQ(nav()->presentedViewController(), nullptr);
}

TEST_F(SessionEndTest, SupportOpensTheRatingLinkAndStays)
{
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        fakes.urls->opened.clear();
        // Sets what the fake opener reports. The link is requested once and the screen stays in
        // both cases; only a reported success writes the log line.
        fakes.urls->answer = opens;
        auto end = presentEnd(1);
        // The capture has to begin before the click, or the line would be missed.
        Log::Capture log;
        end->m_ctrlBtnSupport->click();
        advance(0.1);
        ASSERT_EQ(fakes.urls->opened.size(), 1);
        EXPECT_EQ(fakes.urls->opened.at(0), QUrl(L("Lang_Rate_App_url_IOS11")));
        EXPECT_EQ(log.contains(QStringLiteral("Opened url")), opens);
        EXPECT_EQ(nav()->presentedViewController(), end.get());
        leave(*end);
    }
}

TEST_F(SessionEndTest, AnsweredPromptFadesForTwoPointThreeSecondsThenLeaves)
{
    auto end = presentEnd(2);
    // A guarded pointer, since the prompt is deleted during the test and the last check relies on
    // the pointer turning null.
    QPointer<SessionEndHowView> shown = prompt(*end);
    ASSERT_NE(shown, nullptr);
    Log::Capture log;
    answerButton(shown, 2)->click();
    answerButton(shown, 3)->click(); // a second tap during the fade changes nothing
    EXPECT_EQ(log.lines().filter(QStringLiteral("onSessionEndHowViewbtnTap")),
              QStringList{QStringLiteral("onSessionEndHowViewbtnTap 2")});
    // The second tap was on green, so an empty value proves it was ignored.
    EXPECT_EQ(Utility::getFromDefault(kGreen), QStringLiteral(""));

    // Half of the 2.3 seconds, so the alpha should be near 0.5. The next steps reach 2.25 seconds,
    // where the prompt is still there, and 2.35, where it is gone.
    advance(1.15);
    EXPECT_NEAR(View::alpha(shown), 0.5, 0.1);
    advance(1.1);
    ASSERT_NE(prompt(*end), nullptr);
    advance(0.1);
    EXPECT_EQ(prompt(*end), nullptr);
    EXPECT_TRUE(end->m_SessionEndHowView.isNull());
    end->layoutIfNeeded(); // later layout passes leave the screen alone
    // The prompt leaves the view first and is deleted later. Deferred deletions are sent by hand
    // here, as the test does not return to an event loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(SessionEndTest, PromptsDelegateIsWeak)
{
    struct Recorder : SessionEndHowViewDelegate
    {
        void onSessionEndHowViewbtnTap(int answer) override { answers.append(answer); }
        QList<int> answers;
    };
    // The view has no parent to delete it, so the test owns it.
    std::unique_ptr<SessionEndHowView> view(
        ScreenUtility::getViewFromXib<SessionEndHowView>(QStringLiteral("SessionEndHowView")));
    ASSERT_NE(view, nullptr);
    view->bindOutlets();
    auto recorder = std::make_shared<Recorder>();
    view->setDelegate(recorder);
    for (int answer : {1, 2, 3})
        answerButton(view.get(), answer)->click();
    EXPECT_EQ(recorder->answers, (QList<int>{1, 2, 3}));

    // Drops the last owner of the recorder. The view must not have kept it alive, so its delegate
    // then reads as null.
    recorder.reset();
    EXPECT_EQ(view->delegate(), nullptr);
    answerButton(view.get(), 3)->click(); // nobody to tell: nothing happens
}

TEST_F(SessionEndTest, BothLayoutsWireTheirOutletsAndButtons)
{
    const struct
    {
        Device::Idiom idiom;
        const char* layout;
    } cases[] = {{Device::Idiom::Phone, "SessionEndViewController"},
                 {Device::Idiom::Pad, "SessionEndViewController_iPad"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Device::setIdiom(c.idiom);
        // The list is cleared for each idiom, so the count of 2 at the end stands for this
        // layout's two notifications.
        posted.clear();
        fakes.urls->opened.clear();
        auto end = presentEnd(1, sixResults(), 1, 5);
        EXPECT_EQ(end->layoutName(), QString::fromLatin1(c.layout));
        ASSERT_NE(end->m_ctrlLblTitle, nullptr);
        ASSERT_NE(end->m_ctrlLblSubTitle, nullptr);
        ASSERT_NE(end->m_ctrlTable, nullptr);
        EXPECT_EQ(end->m_ctrlTable->numberOfRowsInSection(0), 6);
        ASSERT_NE(end->m_ctrlBtnSupport, nullptr);
        // Support does not dismiss the screen, which is why Continue can be pressed on the same
        // one next.
        end->m_ctrlBtnSupport->click();
        EXPECT_EQ(fakes.urls->opened.size(), 1);
        ASSERT_NE(end->m_ctrlBtnContinue, nullptr);
        EXPECT_FALSE(end->m_ctrlBtnContinue->isHidden());
        end->m_ctrlBtnContinue->click();
        advance(1.0);
        ASSERT_NE(end->m_ctrlBtnMore, nullptr);
        // Continue has dismissed the first screen, so More Results needs a new one. That makes the
        // popup with tag 5 the first notification and the results the second.
        auto again = presentEnd(1);
        again->m_ctrlBtnMore->click();
        advance(1.0);
        ASSERT_EQ(posted.size(), 2);
        EXPECT_EQ(posted.at(0).name, QStringLiteral("EVENT_DISPLAY_CMN_POPUP_ALERT"));
        EXPECT_EQ(posted.at(0).object.toString(), QStringLiteral("5"));
        EXPECT_EQ(posted.at(1).name, QStringLiteral("EVENT_DISPLAY_MORE_RESULTS"));
    }
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_workout --gtest_filter=*Png*
TEST_F(SessionEndTest, RendersToPng)
{
    for (Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        // The prompt is shown once until its flag is cleared; without this the pad round would
        // find none.
        clearFlags();
        Device::setIdiom(idiom);
        launch();
        const QString suffix =
            idiom == Device::Idiom::Pad ? QStringLiteral("_pad") : QStringLiteral("_phone");
        auto plain = presentEnd(1);
        EXPECT_FALSE(plain->view()->grab().isNull());
        shootSizes(*plain, QStringLiteral("SessionEnd") + suffix);
        leave(*plain);
        auto asking = presentEnd(2);
        ASSERT_NE(prompt(*asking), nullptr);
        shootSizes(*asking, QStringLiteral("SessionEndPrompt") + suffix);
        leave(*asking);
    }
}

TEST_F(SessionEndTest, InALargeWindowTheResultsKeepACentredColumn)
{
    Device::setIdiom(Device::Idiom::Phone);
    launch();
    auto end = presentEnd(1);
    shots::resizeWindow(end->view()->window(), shots::kLargeWindow);
    // The helper returns the views that are off the centred column, so an empty list is the pass.
    EXPECT_EQ(
        shots::offCentredColumn(end->view(), {end->m_ctrlLblTitle, end->m_ctrlTable, end->m_ctrlBtnContinue,
                                              end->m_ctrlBtnMore, end->m_ctrlBtnSupport}),
        QStringList());
    leave(*end);
}

} // namespace
