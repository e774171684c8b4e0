#pragma once
#include "platform/MailComposer.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class Button;
class ImageView;
class Label;
class ViewController;

// The common popup that can follow a finished session: a card with a title, a picture, a text and
// Yes/No, filled from one record of "Popup.plist". Yes opens the record's link or a prepared e-mail.
class AlertGUIView : public QWidget, public MailComposeDelegate
{
    Q_OBJECT
public:
    explicit AlertGUIView(QWidget* parent = nullptr);
    ~AlertGUIView() override;

    // Binds the outlets and the two buttons; call once right after loading the layout.
    void bindOutlets();

    void setM_iAlertTag(int tag) { m_iAlertTag = tag; }
    void setM_ParentViewController(ViewController* parent) { m_ParentViewController = parent; }

    void Set_Values();
    std::optional<QVariantMap> Get_Dict() const;
    void BtnClick_Yes();
    void BtnClick_No();
    void displayComposerSheet(const QString& subject, const QString& body, const QString& recipient,
                              bool isHtml);
    void Slide_Hide_View();
    void mailComposeControllerDidFinish(MailComposer& composer, Result result) override;

    // The first record of "Popup.plist" whose "Id" reads as id; read afresh, one log line per record visited.
    static std::optional<QVariantMap> popupRecord(int id);
    // A number's or a numeric text's integer value ("12", " -3", "7abc" -> 7); anything else 0.
    static int integerValue(const QVariant& value);

    Label* m_ctrlTitle = nullptr;
    Label* m_ctrlDetail = nullptr;
    ImageView* m_ctrlImgBg = nullptr;
    Button* m_ctrlBtnYes = nullptr;
    Button* m_ctrlBtnNo = nullptr;
    int m_iAlertTag = 0;
    QPointer<ViewController> m_ParentViewController; // not owned

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bound = false;
    std::weak_ptr<MailComposer> m_composer; // only to detach ourselves should we go first
};
