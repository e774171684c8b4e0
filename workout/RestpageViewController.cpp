/*
 * Counts down a rest period while the user picks how much of the last exercise was achieved.
 * Globals say which exercise that was, what comes next and whether the session is finished;
 * results are gathered in AppContext. Save writes the count to the database and then to the
 * session results, while Next adds a zero if nothing was saved, then advances the player or
 * presents the session end.
 */
#include "workout/RestpageViewController.h"

#include "data/AppContext.h"
#include "data/Globals.h"
#include "data/ST_SessionResult.h"
#include "data/UserDatabase.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "screens/ScreenUtility.h"
#include "workout/ExerciseViewController.h"
#include "workout/SessionEndViewController.h"

namespace {
// Row 0 stands for 1 and row 98 for 99, so zero can't be picked.
constexpr int kPickerRows = 99;
}

RestpageViewController::RestpageViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("save_a"), [this] { save_a(); });
    addAction(QStringLiteral("nextexe_a"), [this] { nextexe_a(); });
}

// The repeating timer's lambda holds a plain this, so the timer must be stopped before the page is
// gone.
RestpageViewController::~RestpageViewController()
{
    stopTimer();
}

void RestpageViewController::bindOutlets()
{
    OUTLET(m_ctrlLblTitle);
    OUTLET(next_ex);
    OUTLET(enterhowmany_o);
    OUTLET(m_ctrlLblTimeRemain);
    OUTLET(remtime_o);
    OUTLET(singlePicker);
    OUTLET(save_o);
    OUTLET(nextexe_o);
}

void RestpageViewController::viewDidLoad()
{
    AppContext* app = AppContext::shared();

    next_ex->setText(g_bSessionFinished == 1 ? L("Lang_Finished")
                                             : format(L("Lang_NextExercise"), g_strNextExerciseName));
    // Exercise 0 is measured in seconds, the others in repetitions.
    enterhowmany_o->setText(g_iExerciseId == 0 ? L("Lang_HowManySecAchieved")
                                               : L("Lang_HowManyRepCompleted"));

    // Preselects the target, shifted by one because rows start at 0: a target of 10 selects row 9,
    // shown as "10". A target of 150 is held to row 98, shown as "99", and a target of 0 to row 0.
    const int target = app ? app->getExerciseTarget(g_iExerciseId) : 10;
    singlePicker->selectRow(qBound(0, target - 1, kPickerRows - 1), 0, false);

    if (app)
        app->getDifficulty(nullptr, &sec);
    remtime_o->setText(format(QStringLiteral("%i"), sec));
    timer = Timer::scheduledTimer(1.0, true, [this] { timeractive(); });

    m_ctrlLblTitle->setText(L("Lang_RestPage_Title"));
    m_ctrlLblTimeRemain->setText(L("Lang_RestPage_TimeRemain"));
    save_o->setTitle(L("Lang_RestPage_Save"));
    nextexe_o->setTitle(g_bSessionFinished == 1 ? L("Lang_Finish") : L("Lang_RestPage_Next"));
}

// Starting from 3, the label shows 2, 1 and 0, and the timer stops at 0. Running out doesn't leave
// the page; that takes Next.
void RestpageViewController::timeractive()
{
    --sec;
    remtime_o->setText(format(QStringLiteral("%i"), sec));
    if (sec <= 0)
        stopTimer();
}

// May be called repeatedly: the tick, Next and the destructor all use it, and the reset pointer
// makes later calls do nothing.
void RestpageViewController::stopTimer()
{
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
}

// ---- Save

void RestpageViewController::save_a()
{
    const int count = singlePicker->selectedRowInComponent(0) + 1;
    if (archieved(count)) {
        save_o->setTitle(L("Lang_Saved"));
        save_o->setEnabled(false);
        return;
    }
    // Saying "Saved" for a row that isn't there would lose the result; Save stays for another try.
    ScreenUtility::displayAlertView(QString(), L("Lang_SaveFailed_Alert"), L("Lang_OK"), this);
}

bool RestpageViewController::archieved(int count)
{
    AppContext* app = AppContext::shared();
    if (!app || count < 1)
        return false;
    // The database comes first. If the insert fails, the session results stay untouched, so
    // another try can't leave the exercise listed twice.
    if (!UserDatabase::insertAchievement(app->userDataDBPath(), g_iExerciseId, Clock::now(), count))
        return false;
    ST_SessionResult result;
    result.m_iExerciseId = g_iExerciseId;
    result.m_iAchieved = count;
    app->Add_Session_Result(result);
    return true;
}

// ---- Next

void RestpageViewController::nextexe_a()
{
    // The page is on its way out; a second click must not skip the following exercise.
    nextexe_o->setEnabled(false);

    AppContext* app = AppContext::shared();
    // Save is disabled only after a successful save, so an enabled button means no result yet. The
    // exercise is then listed with 0 in the session results, without a database row.
    if (save_o->isEnabled() && app) {
        ST_SessionResult result;
        result.m_iExerciseId = g_iExerciseId;
        result.m_iAchieved = 0;
        app->Add_Session_Result(result);
    }
    stopTimer();

    if (g_bSessionFinished == 1) {
        // Cleared before the session end appears, so a later rest page doesn't take its own
        // session for finished.
        g_bSessionFinished = 0;
        alertshow();
        return;
    }
    // The player is moved on before this page is popped off it.
    if (app && app->ExerciseView())
        app->ExerciseView()->NextExercise();
    if (NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void RestpageViewController::alertshow()
{
    SessionEndViewController::presentFrom(this, m_iPopupTag);
}

// ---- picker

int RestpageViewController::numberOfComponentsInPickerView(PickerView& picker)
{
    return 1;
}

int RestpageViewController::numberOfRowsInComponent(PickerView& picker, int component)
{
    return kPickerRows;
}

AttributedString RestpageViewController::attributedTitleForRow(PickerView& picker, int row, int component)
{
    AttributedString title;
    title.text = QString::number(row + 1);
    title.foreground = Bundle::main().color(QStringLiteral("White"));
    return title;
}
