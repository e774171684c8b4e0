/*
 * Runs a session's exercises one after another. Opening loads the session's ids and the first
 * exercise; StartTimer then leads through the countdown to Do_Start_Timer and the ticks of
 * timeractive, which at zero pushes the rest page, whose Next steps on through NextExercise. The
 * player's own Next and Previous move without the rest page. The position is kept in the globals
 * g_iSessionIndex and g_iExerciseIndex, so a step within a session changes the index first and
 * then calls readexrcisetable to reload the texts and pictures.
 */
#include "workout/ExerciseViewController.h"

#include "data/AppContext.h"
#include "data/ExerciseDatabase.h"
#include "data/Globals.h"
#include "data/ST_SessionResult.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "screens/ScreenUtility.h"
#include "workout/RestpageViewController.h"
#include "workout/SessionEndViewController.h"

#include <QSizePolicy>

namespace {
// exer1 to exer6 and the cases of exerciseIdAt are written out for this number, so they must
// change with it.
constexpr int kExercisesPerSession = 6;
// The Play and Stop pills are 96 px high with round ends: their ends keep their shape at any width.
const QMargins kStartButtonCaps(47, 47, 47, 47);

// Buttons hidden during the countdown keep their place, so the picture doesn't jump.
void keepPlaceWhenHidden(QWidget* widget)
{
    if (!widget)
        return;
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}
} // namespace

ExerciseViewController::ExerciseViewController(const QString& layoutName) : ViewController(layoutName)
{
    addAction(QStringLiteral("StartTimer"), [this] { StartTimer(); });
    addAction(QStringLiteral("next_a"), [this] { next_a(); });
    addAction(QStringLiteral("previous_a"), [this] { previous_a(); });
    addAction(QStringLiteral("finis_a"), [this] { finis_a(); });
}

ExerciseViewController::~ExerciseViewController()
{
    // The timers and delayed calls capture this, so none may fire once the object is gone.
    stopAllTimers();
    if (m_MusicStartTimer)
        m_MusicStartTimer->invalidate();
    cancelPerforms(this);
}

void ExerciseViewController::bindOutlets()
{
    OUTLET(startT_o);
    OUTLET(next_o);
    OUTLET(previous_o);
    OUTLET(finish_o);
    OUTLET(exercise_name);
    OUTLET(Session_no);
    OUTLET(times_left);
    OUTLET(m_ctrlStartCountDown);
    OUTLET(description);
    OUTLET(exercise_TransparentImage);
}

void ExerciseViewController::viewDidLoad()
{
    finish_o->setTitle(L("RETURN"));
    setStartButtonIdle();
    next_o->setTitle(L("Lang_NEXT"));
    m_ctrlStartCountDown->hide();
    startT_o->setBackgroundCapInsets(kStartButtonCaps);
    keepPlaceWhenHidden(startT_o);
    keepPlaceWhenHidden(next_o);
    keepPlaceWhenHidden(previous_o);

    // A newly opened player always starts at the session's first exercise.
    g_iExerciseIndex = 0;
    // Loading comes before showExercise because it sets g_iExerciseId, which the target text
    // needs.
    databaseread();
    showExercise(g_iExerciseId, true);
    showSessionNumber();

    m_MusicStartTimer = Timer::scheduledTimer(0.0, false, [this] { MusicStartTimerCalled(); });

    previous_o->setTitle(L("Lang_Previous"));
}

void ExerciseViewController::viewWillAppear(bool animated)
{
    // On the first appearance the frames may still be waiting for the delayed Start_Image_Show,
    // which starts them itself; this restarts them after viewDidDisappear stopped them.
    if (!exercise_TransparentImage->animationImages().isEmpty() && !exercise_TransparentImage->isAnimating())
        exercise_TransparentImage->startAnimating();
}

void ExerciseViewController::viewDidDisappear(bool animated)
{
    // Nobody watches a covered player; its pictures needn't tick.
    exercise_TransparentImage->stopAnimating();
}

// ---- reading the session and its exercises

void ExerciseViewController::databaseread()
{
    // The list holds ids as text; g_iSessionIndex is a position in it, not an id, so readexrcise
    // looks the id up first.
    Session_ID = ExerciseDatabase::sessionIds(g_iGender);
    readexrcise();
}

void ExerciseViewController::readexrcise()
{
    if (g_iSessionIndex >= 0 && g_iSessionIndex < Session_ID.size()) {
        ExerciseDatabase::SessionRow row;
        // A failed read keeps the earlier ids and popup tag, which are 0 in a new player.
        if (ExerciseDatabase::readSession(g_iGender, Session_ID.at(g_iSessionIndex).toInt(), &row)) {
            exer1 = row.exerciseIds[0];
            exer2 = row.exerciseIds[1];
            exer3 = row.exerciseIds[2];
            exer4 = row.exerciseIds[3];
            exer5 = row.exerciseIds[4];
            exer6 = row.exerciseIds[5];
            m_iPopupTag = row.popupTag;
        }
    }
    readexrcisetable();
}

int ExerciseViewController::exerciseIdAt(int position) const
{
    switch (position) {
    case 0:
        return exer1;
    case 1:
        return exer2;
    case 2:
        return exer3;
    case 3:
        return exer4;
    case 4:
        return exer5;
    case 5:
        return exer6;
    default:
        return 0;
    }
}

void ExerciseViewController::readexrcisetable()
{
    // Any other index reads nothing: the last exercise's texts stay.
    if (g_iExerciseIndex >= 0 && g_iExerciseIndex < kExercisesPerSession) {
        const int id = exerciseIdAt(g_iExerciseIndex);
        // Set even when the row can't be read, so the target and a skipped result follow the new
        // id while the texts stay.
        g_iExerciseId = id;
        ExerciseDatabase::ExerciseRow row;
        if (ExerciseDatabase::readExercise(id, &row)) {
            name = row.name;
            exer_description = row.description;
            picture = row.picture;
            picturetwo = row.pictureTwo;
        }
    }
    SetAllReadedData();
}

void ExerciseViewController::SetAllReadedData()
{
    exercise_name->setText(name);
    imageshow();
    description->setText(exer_description);
}

// ---- picture animation

void ExerciseViewController::imageshow()
{
    exercise_TransparentImage->stopAnimating();
    // Only the latest exercise's pictures matter when several steps come in one pass.
    cancelPerforms(this);
    // Start_Image_Show reads picture and picturetwo when it runs, not now, so it shows whatever
    // exercise was loaded last.
    performAfterDelay(this, 0.0, [this] { Start_Image_Show(); });
}

void ExerciseViewController::Start_Image_Show()
{
    QList<QPixmap> frames;
    for (const QString& pictureName : {picture, picturetwo}) {
        // The database may carry white space around the names.
        const QString trimmed = pictureName.trimmed();
        // A missing picture is left out instead of adding an empty frame; with both missing the
        // list is empty and viewWillAppear won't restart it.
        if (!trimmed.isEmpty() && Bundle::main().hasImage(trimmed))
            frames.append(Bundle::main().image(trimmed));
    }
    exercise_TransparentImage->setAnimationImages(frames);
    exercise_TransparentImage->setAnimationDuration(2.0);
    exercise_TransparentImage->setAnimationRepeatCount(0);
    exercise_TransparentImage->startAnimating();
}

// ---- target text, hint, session number

void ExerciseViewController::showExercise(int exerciseId, bool showTips)
{
    AppContext* app = AppContext::shared();
    if (app)
        times_left->setText(
            format(L("Target: %d %@"), app->getExerciseTarget(exerciseId), app->getExerciseUnit(exerciseId)));
    // Index 4 is the fifth session, so the hint appears in sessions 1 to 5, and only on opening:
    // the step methods pass false.
    if (showTips && g_iSessionIndex <= 4)
        ScreenUtility::displayAlertView(QString(), L("Lang_PressStart_Alert"), L("Lang_OK"), this);
}

void ExerciseViewController::showSessionNumber()
{
    Session_no->setText(format(L("Lang_Session_i"), g_iSessionIndex + 1));
}

void ExerciseViewController::setStartButtonIdle()
{
    startT_o->setTitle(L("Lang_START"));
    startT_o->setBackgroundImage(QStringLiteral("Play"));
}

// ---- Start, countdown, exercise time

void ExerciseViewController::StartTimer()
{
    // The button works as a toggle on Tactive. An old countdown is dropped first so two can't run
    // together, and sec is refilled at each press, so a changed difficulty counts from the next
    // start.
    if (m_StartCountDownTimer) {
        m_StartCountDownTimer->invalidate();
        m_StartCountDownTimer.reset();
    }
    if (AppContext* app = AppContext::shared())
        app->getDifficulty(&sec, nullptr);

    if (Tactive == 0) {
        Tactive = 1;
        startT_o->setTitle(L("Lang_STOP"));
        startT_o->setBackgroundImage(QStringLiteral("Stop"));
        m_ctrlStartCountDown->setText(L("Lang_CountDown_1"));
        m_ctrlStartCountDown->show();
        m_ctrlStartCountDown->raise();
        m_iStartCountDownNo = 0;
        // The first text is up already, so the ticks show the second after one second and the
        // third after two, and start the exercise after three.
        m_StartCountDownTimer = Timer::scheduledTimer(1.0, true, [this] { StartCountDownTimerCalled(); });
        startT_o->hide();
        next_o->hide();
        previous_o->hide();
    } else {
        // The countdown hides the button, so a press that lands here stops a running exercise.
        m_ctrlStartCountDown->hide();
        Tactive = 0;
        if (timer) {
            timer->invalidate();
            timer.reset();
        }
        setStartButtonIdle();
    }
}

void ExerciseViewController::StartCountDownTimerCalled()
{
    ++m_iStartCountDownNo;
    m_ctrlStartCountDown->show();
    if (m_iStartCountDownNo == 1) {
        m_ctrlStartCountDown->setText(L("Lang_CountDown_2"));
    } else if (m_iStartCountDownNo == 2) {
        m_ctrlStartCountDown->setText(L("Lang_CountDown_3"));
    } else if (m_iStartCountDownNo >= 3) {
        Do_Start_Timer();
        m_ctrlStartCountDown->hide();
        if (m_StartCountDownTimer) {
            m_StartCountDownTimer->invalidate();
            m_StartCountDownTimer.reset();
        }
    }
}

void ExerciseViewController::Do_Start_Timer()
{
    next_o->show();
    previous_o->show();
    startT_o->show();
    times_left->show();
    playSoundNamed(QStringLiteral("start"));
    if (timer)
        timer->invalidate();
    // The full time is shown at once and the first tick comes a second later: with sec at 30 the
    // text goes 30, 29 and so on, and the thirtieth tick ends the exercise.
    timer = Timer::scheduledTimer(1.0, true, [this] { timeractive(); });
    times_left->setText(format(L("Lang_TimeLeft_i_Sec"), sec));
}

void ExerciseViewController::timeractive()
{
    --sec;
    times_left->setText(format(L("Lang_TimeLeft_i_Sec"), sec));
    if (sec > 0)
        return;
    // Stopped before the rest page is pushed, or the ticks would go on below it and push another.
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
    Tactive = 0;
    times_left->setText(QString());
    playsound();
    NextExercise_name();
}

// ---- sounds

void ExerciseViewController::playsound()
{
    playSoundNamed(QStringLiteral("Ding"));
}

void ExerciseViewController::playSoundNamed(const QString& soundName)
{
    // A new sound replaces the previous player, which ends what it still plays.
    m_player.reset();
    // makeSoundEffect may be unset and a file may be missing or fail to load; the sound is then
    // skipped, but Music_Play is still called. A loaded effect moves to m_player because a local
    // one would be destroyed on return.
    if (Services::get().makeSoundEffect) {
        std::unique_ptr<SoundEffect> effect = Services::get().makeSoundEffect();
        const QString path = Bundle::main().pathForResource(soundName, QStringLiteral("wav"));
        if (effect && !path.isEmpty() && effect->load(path)) {
            effect->setPosition(0);
            effect->setVolume(1.0);
            effect->play();
            m_player = std::move(effect);
        }
    }
    if (AppContext* app = AppContext::shared())
        app->Music_Play();
}

// ---- hand-over to the rest page

void ExerciseViewController::NextExercise_name()
{
    AppContext* app = AppContext::shared();
    // Uses the 1-based number of the session being played, so it must run before advanceSession
    // moves the index.
    if (app)
        app->setM_iSessionIdForCompletedMarking(g_iSessionIndex + 1);
    next_p = g_iExerciseIndex + 1;
    // After the sixth exercise next_p is 6, and the indices move on to the next session here.
    // Otherwise g_iExerciseIndex stays on the finished exercise and NextExercise advances it after
    // the rest.
    if (next_p == kExercisesPerSession) {
        next_p = 0;
        g_bSessionFinished = 1;
        g_iExerciseIndex = 0;
        advanceSession();
        Next_readexrcise();
    } else {
        read_nextexe_name();
    }
}

void ExerciseViewController::read_nextexe_name()
{
    // An id the database lacks leaves the name as it was.
    if (AppContext* app = AppContext::shared()) {
        const QString next = app->getExerciseName(exerciseIdAt(next_p));
        if (!next.isNull())
            g_strNextExerciseName = next;
    }
    Next_readexrcise();
}

void ExerciseViewController::Next_readexrcise()
{
    AppContext* app = AppContext::shared();
    if (!app)
        return;
    auto restpage = std::make_shared<RestpageViewController>(
        Device::layoutName(QStringLiteral("RestpageViewController")));
    // Set before the push, so the page already has the tag when it goes on screen.
    restpage->setM_iPopupTag(m_iPopupTag);
    app->setRestpage(restpage);
    if (NavigationController* nav = navigationController())
        nav->pushViewController(app->Restpage(), true);
}

void ExerciseViewController::advanceSession()
{
    // Wraps after the last session: with 3 ids, index 2 becomes 3 and then 0.
    ++g_iSessionIndex;
    if (g_iSessionIndex == Session_ID.size())
        g_iSessionIndex = 0;
}

// ---- Next, Previous, RETURN

void ExerciseViewController::stopExercise()
{
    // Next and Previous are hidden during the countdown; stopping it too keeps any other caller safe.
    if (m_StartCountDownTimer) {
        m_StartCountDownTimer->invalidate();
        m_StartCountDownTimer.reset();
    }
    m_ctrlStartCountDown->hide();
    Tactive = 0;
    times_left->setText(QString());
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
    setStartButtonIdle();
    // The countdown hid these three buttons, so they are shown again in case it was what got
    // stopped.
    startT_o->show();
    next_o->show();
    previous_o->show();
}

void ExerciseViewController::stopAllTimers()
{
    // Only timers are touched here, no widgets, so the destructor can call this too; it stops
    // m_MusicStartTimer itself.
    if (m_StartCountDownTimer) {
        m_StartCountDownTimer->invalidate();
        m_StartCountDownTimer.reset();
    }
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
}

void ExerciseViewController::next_a()
{
    if (AppContext* app = AppContext::shared()) {
        ST_SessionResult result;
        // Next records the exercise being left as 0 achieved; this must come before
        // goToNextExercise, which changes g_iExerciseId.
        result.m_iExerciseId = g_iExerciseId;
        result.m_iAchieved = 0;
        app->Add_Session_Result(result);
    }
    if (Tactive == 1)
        stopExercise();
    goToNextExercise(false);
}

void ExerciseViewController::previous_a()
{
    if (Tactive == 1)
        stopExercise();

    if (g_iExerciseIndex > 0) {
        --g_iExerciseIndex;
        showSessionNumber();
        // Stepping back from the last exercise would otherwise leave FINISH on the button.
        next_o->setTitle(L("Lang_NEXT"));
        readexrcisetable();
    } else {
        // Previous on the first exercise leaves the player one session back; qMax keeps session 0
        // from becoming -1.
        g_iSessionIndex = qMax(0, g_iSessionIndex - 1);
        if (NavigationController* nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    }
    showExercise(g_iExerciseId, false);
}

void ExerciseViewController::finis_a()
{
    // Unlike previous_a, this way out leaves g_iSessionIndex alone.
    stopAllTimers();
    m_ctrlStartCountDown->hide();
    Tactive = 0;
    times_left->setText(QString());
    setStartButtonIdle();
    if (NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void ExerciseViewController::NextExercise()
{
    goToNextExercise(true);
}

void ExerciseViewController::goToNextExercise(bool resetStartButton)
{
    ++g_iExerciseIndex;
    // Index 4 becomes 5, the last exercise, and Next reads FINISH; 5 becomes 6, which ends the
    // session and sets the index to 0 for the next one.
    if (g_iExerciseIndex == kExercisesPerSession - 1)
        next_o->setTitle(L("Lang_FINISH"));
    if (g_iExerciseIndex == kExercisesPerSession) {
        g_iExerciseIndex = 0;
        advanceSession();
        alertshow();
    } else {
        // The rest page follows a finished exercise, whose button still reads STOP; the
        // player's own Next has stopped a running one already.
        if (resetStartButton)
            setStartButtonIdle();
        showSessionNumber();
        readexrcisetable();
    }
    showExercise(g_iExerciseId, false);
}

// ---- session end, music

void ExerciseViewController::alertshow()
{
    // m_iPopupTag is still that of the finished session: advanceSession moves the index without
    // reading a new row.
    SessionEndViewController::presentFrom(this, m_iPopupTag);
}

void ExerciseViewController::MusicStartTimerCalled()
{
    // The timer fires once, so the handle is dropped and the destructor finds nothing to stop.
    m_MusicStartTimer.reset();
    if (AppContext* app = AppContext::shared())
        app->Music_Play();
}
