#pragma once
#include "platform/ViewController.h"

#include <QVariantMap>

class Button;
class ImageView;
class Label;
class TextView;

// One other app: its name over its background picture, three paragraphs and a link to its site.
class OtherAppViewController : public ViewController
{
    Q_OBJECT
public:
    explicit OtherAppViewController(const QString& layoutName = QStringLiteral("OtherAppViewController"));

    const QVariantMap& mAppDict() const { return m_appDict; }
    void setMAppDict(const QVariantMap& app) { m_appDict = app; }

    void viewDidLoad() override;

    void moreinfo_a();
    void home_a();

    Label* m_ctrlTitle = nullptr;
    ImageView* m_ctrlBgImage = nullptr;
    TextView* m_ctrlText1 = nullptr;
    Button* moreinfo_o = nullptr;
    Button* home_o = nullptr;

protected:
    void bindOutlets() override;

private:
    QVariantMap m_appDict;
};
