#pragma once
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "workout/SessionEndHowViewDelegate.h"

#include <QPointer>

class Button;
class Label;
class SessionEndHowView;

// The screen that closes a workout: the session's results, the completion mark, the one-time
// enjoyment question and review request, and the ways on (Continue, More results, rating link).
class SessionEndViewController : public ViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public SessionEndHowViewDelegate
{
    Q_OBJECT
public:
    explicit SessionEndViewController(const QString& layoutName);
    ~SessionEndViewController() override;

    // Shows the screen full-screen over presenter, animated, carrying the session's popup tag.
    static void presentFrom(ViewController* presenter, int popupTag);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // Button actions.
    void BtnClick_Continue();
    void BtnClick_More();
    void BtnClick_Support();
    void MakeContinueVisible();

    // Table data source and delegate.
    int numberOfSectionsInTableView(TableView& table) override;
    int numberOfRowsInSection(TableView& table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;

    void onSessionEndHowViewbtnTap(int answer) override;
    // The prompt's fade has stopped: it leaves the screen.
    void rateDismissAnimationDidStop(bool finished);

    int m_iPopupTag() const { return m_popupTag; }
    void setM_iPopupTag(int tag) { m_popupTag = tag; }

    // Outlets.
    Label* m_ctrlLblTitle = nullptr;
    Label* m_ctrlLblSubTitle = nullptr;
    Button* m_ctrlBtnContinue = nullptr;
    Button* m_ctrlBtnSupport = nullptr;
    Button* m_ctrlBtnMore = nullptr;
    TableView* m_ctrlTable = nullptr;

    // The enjoyment prompt while it is shown; owned by the screen's view.
    QPointer<SessionEndHowView> m_SessionEndHowView;

protected:
    void bindOutlets() override;

private:
    void showEnjoyPrompt();
    int m_popupTag = 0;
    quint64 m_promptFade = 0;
};
