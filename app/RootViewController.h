#pragma once
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

class AlertGUIView;
class Button;
class ImageView;
class Label;
struct Notification;

// The home menu: the root of the navigation stack, the way into every screen, the gender question
// on the first Start, and the host of the popup that can follow a finished session.
class RootViewController : public ViewController
{
    Q_OBJECT
public:
    explicit RootViewController(const QString& layoutName = QStringLiteral("RootViewController"));
    ~RootViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void start_a();
    void info_a();
    void BtnClickedSettings();
    void result_a();
    void otherapp_a();
    void difficultyClicked();
    void BtnClickedTips();
    void btnNewsClicked();
    void btnImproveClicked();

    void start();
    void Do_Delayed_AfterAlert_Start();
    void Check_Assign_Notifications();
    void Handle_Event_Display_Cmn_Popup_Alert(const Notification& notification);
    std::optional<QVariantMap> Get_Popup_Dict(int popupNumber);
    void Show_CMNAlert_Screen();
    void Handle_DisplayMoreResults(const Notification& notification);

    // Outlets.
    Button* start_o = nullptr;
    Button* info_o = nullptr;
    Button* result_o = nullptr;
    Button* otherapp_o = nullptr;
    Button* difficultyButton = nullptr;
    Button* musicButton = nullptr;
    ImageView* titleImageView = nullptr;
    Label* m_ctrlLblMainTitle = nullptr;
    Button* m_ctrlBtnImprove = nullptr;
    Button* m_ctrlBtnNews = nullptr;

    // The common popup, kept for the whole run; a subview of our view once first shown.
    QPointer<AlertGUIView> m_AlertGUIView;

protected:
    void bindOutlets() override;
};
