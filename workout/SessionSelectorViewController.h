#pragma once
#include "platform/ViewController.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class Button;
class Label;
class ScrollView;
class SessionItemView;
struct Notification;

// Chooses the session the next workout starts with: a grid of numbered tiles (a dot on completed
// sessions, the selected one larger), the selected session's six exercises below, and Select.
class SessionSelectorViewController : public ViewController
{
    Q_OBJECT
public:
    explicit SessionSelectorViewController(
        const QString& layoutName = QStringLiteral("SessionSelectorViewController"));
    ~SessionSelectorViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void BtnClickedSelect();
    void BtnClickedBack();
    void handleSessionItemTapped(const Notification& notification);

    void addSessions();
    void arrangeSessions();
    void makeSessionFrameNormal(int index);
    void makeSessionFrameBigger(int index);
    void setExerciseName(const QStringList& ids, int position, Label* label);
    void removeAllViews();

    // Outlets.
    Label* m_ctrlLblSessionNo = nullptr;
    Label* m_ctrlLblExer1 = nullptr;
    Label* m_ctrlLblExer2 = nullptr;
    Label* m_ctrlLblExer3 = nullptr;
    Label* m_ctrlLblExer4 = nullptr;
    Label* m_ctrlLblExer5 = nullptr;
    Label* m_ctrlLblExer6 = nullptr;
    Button* m_ctrlBtnSelect = nullptr;
    Label* m_ctrlLblTitle = nullptr;
    ScrollView* m_ctrlScrollView = nullptr;
    Button* backButton = nullptr;

    int m_iSelectedIndex = 0;
    QMap<QString, QString> m_DictExerciseInfos;
    QMap<QString, QString> m_DictSessionInfos;
    QList<QPointer<SessionItemView>> m_arrSessionViews;
    bool m_bLoaded = false;

protected:
    void bindOutlets() override;

private:
    int m_iArrangedWidth = 0; // the grid width the tiles were placed for
    int sessionCount() const { return int(m_DictSessionInfos.size()); }
    SessionItemView* tile(int index) const;
    void fillLabels(int index);
    void finishTileAnimations();
    QHash<SessionItemView*, quint64> m_tileAnimations;
};
