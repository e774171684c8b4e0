/*
 * Declares the player's timers, outlets and loaded data. Which session and exercise are current is
 * not kept here but in globals, so the ids and texts below are copies that stay as they are until
 * readexrcise or readexrcisetable reads them again.
 */
#pragma once
#include "platform/Services.h"
#include "platform/ViewController.h"

#include <QString>
#include <QStringList>
#include <memory>

class Button;
class ImageView;
class Label;
class TextView;
class Timer;

// The exercise player: one exercise of the current session at a time, with the start countdown,
// the exercise timer, the two sounds and the picture animation; hands over to the rest page.
class ExerciseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ExerciseViewController(const QString& layoutName);
    ~ExerciseViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Button actions.
    void StartTimer();
    void next_a();
    void previous_a();
    void finis_a();

    // Sent by the rest page's Next: moves on to the following exercise.
    void NextExercise();

    // Borrowed: the pointer is null before a first sound and dies when the next sound or setPlayer
    // replaces the effect.
    SoundEffect* player() const { return m_player.get(); }
    void setPlayer(std::unique_ptr<SoundEffect> player) { m_player = std::move(player); }

protected:
    void bindOutlets() override;

private:
    void databaseread();
    void readexrcise();
    void readexrcisetable();
    void SetAllReadedData();
    void imageshow();
    void Start_Image_Show();
    void showExercise(int exerciseId, bool showTips);
    void StartCountDownTimerCalled();
    void Do_Start_Timer();
    void timeractive();
    void playsound();
    void NextExercise_name();
    void goToNextExercise(bool resetStartButton);
    void read_nextexe_name();
    void Next_readexrcise();
    void alertshow();
    void MusicStartTimerCalled();

    void playSoundNamed(const QString& soundName);
    void stopExercise();
    void stopAllTimers();
    void advanceSession();
    void showSessionNumber();
    void setStartButtonIdle();
    // Positions run from 0 to 5; any other gives 0.
    int exerciseIdAt(int position) const;

    // Outlets.
    Button* startT_o = nullptr;
    Button* next_o = nullptr;
    Button* previous_o = nullptr;
    Button* finish_o = nullptr;
    Label* exercise_name = nullptr;
    Label* Session_no = nullptr;
    Label* times_left = nullptr;
    Label* m_ctrlStartCountDown = nullptr;
    TextView* description = nullptr;
    ImageView* exercise_TransparentImage = nullptr;

    // Session ids as text, in the order g_iSessionIndex counts them.
    QStringList Session_ID;
    int exer1 = 0;
    int exer2 = 0;
    int exer3 = 0;
    int exer4 = 0;
    int exer5 = 0;
    int exer6 = 0;
    int m_iPopupTag = 0;
    QString name;
    QString exer_description;
    QString picture;
    QString picturetwo;
    // Seconds left in the exercise; StartTimer sets it before the countdown and timeractive lowers
    // it.
    int sec = 0;
    // 1 from the press of Start until the exercise ends or is stopped, countdown included;
    // otherwise 0.
    int Tactive = 0;
    // Ticks of the countdown so far; the third starts the exercise.
    int m_iStartCountDownNo = 0;
    // Position looked ahead to for the next exercise's name; 0 after the last exercise.
    int next_p = 0;

    std::shared_ptr<Timer> timer;
    std::shared_ptr<Timer> m_StartCountDownTimer;
    std::shared_ptr<Timer> m_MusicStartTimer;
    // Owned here so a sound can go on after playSoundNamed returns.
    std::unique_ptr<SoundEffect> m_player;
};
