#pragma once
#include "platform/MailComposer.h"
#include "platform/ViewController.h"

#include <QMargins>
#include <QString>
#include <array>

class Button;
class Label;
class ScrollView;
class TextView;
class WebView;

// One screen, two modes: the information page (thirteen blocks of text stacked in a scroll view)
// or the tips page (an HTML document in a web view). Both offer rating the app and a suggestion
// mail. The mode is set before the view loads and read only then.
class InfoViewController : public ViewController, public MailComposeDelegate
{
    Q_OBJECT
public:
    explicit InfoViewController(const QString& layoutName = QStringLiteral("InfoViewController"));

    bool m_bIsTipsPage = false;
    bool getM_bIsTipsPage() const { return m_bIsTipsPage; }
    void setM_bIsTipsPage(bool tips) { m_bIsTipsPage = tips; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void SetInformationText();
    void adjustLableView(Label* label, double& height);
    void adjustTextView(TextView* textView, double& height);
    static QString Get_Tips();

    void btnRateClicked();
    void btnSuggestionsClicked();
    void return_a();
    void displayComposerSheet();
    void mailComposeControllerDidFinish(MailComposer& composer, Result result) override;

    Label* m_ctrlTitle = nullptr;
    Button* returnButton = nullptr;
    Button* m_ctrlBtnRate = nullptr;
    Button* feedbackButton = nullptr;
    WebView* infotext = nullptr;
    ScrollView* scrollView = nullptr;
    QWidget* infoContentView = nullptr;
    Label* info1 = nullptr;
    TextView* info2 = nullptr;
    TextView* info3 = nullptr;
    Label* info4 = nullptr;
    TextView* info5 = nullptr;
    Label* info6 = nullptr;
    TextView* info7 = nullptr;
    Label* info8 = nullptr;
    TextView* info9 = nullptr;
    Label* info10 = nullptr;
    TextView* info11 = nullptr;
    Label* info12 = nullptr;
    TextView* info13 = nullptr;

protected:
    void bindOutlets() override;

private:
    QWidget* block(int number) const; // info1 .. info13
    double stackBlocks();
    // The blocks' side margins in the layout file: they follow the content view's width.
    void rememberMargins();
    void fitBlocksToWidth();
    std::array<QMargins, 13> m_margins;
    bool m_marginsKnown = false;
};
