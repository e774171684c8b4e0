/*
 * Turns a click on one of three coloured buttons into an answer number for the delegate.
 * bindOutlets() has to run first, because it finds the panel and title that doApplyShadow() and
 * setValues() work on and connects the buttons. Each click handler then passes its number, 1 to 3,
 * through doOnBtnTap().
 */
#include "workout/SessionEndHowView.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/View.h"
#include "workout/SessionEndHowViewDelegate.h"

#include <QVariant>

SessionEndHowView::SessionEndHowView(QWidget* parent) : QWidget(parent)
{
    // The layout's dimmed backdrop is a style-sheet background.
    setAttribute(Qt::WA_StyledBackground, true);
}

void SessionEndHowView::bindOutlets()
{
    m_viewContainer = findChild<QWidget*>(QStringLiteral("m_viewContainer"));
    m_lblTitle = findChild<Label*>(QStringLiteral("m_lblTitle"));
    // The layout names each answer's action; the prompt is no screen, so it runs them itself.
    for (Button* button : findChildren<Button*>()) {
        // A button without this property gives an empty string, matches no branch and stays
        // unconnected.
        const QString action = button->property("action").toString();
        if (action == QLatin1String("btnClickRed")) {
            button->setBackgroundImage(QStringLiteral("Enjoy_Red"));
            connect(button, &Button::clicked, this, &SessionEndHowView::btnClickRed);
        } else if (action == QLatin1String("btnClickOrange")) {
            button->setBackgroundImage(QStringLiteral("Enjoy_Orange"));
            connect(button, &Button::clicked, this, &SessionEndHowView::btnClickOrange);
        } else if (action == QLatin1String("btnClickGreen")) {
            button->setBackgroundImage(QStringLiteral("Enjoy_Green"));
            connect(button, &Button::clicked, this, &SessionEndHowView::btnClickGreen);
        }
    }
}

void SessionEndHowView::setValues()
{
    if (m_lblTitle)
        m_lblTitle->setText(L("Lang_How_Are_You_Enjoying"));
}

// Accepts null, so a layout without m_viewContainer simply gets no shadow.
void SessionEndHowView::applyShadow(QWidget* view)
{
    if (!view)
        return;
    View::setCornerRadius(view, 19);
    View::setShadow(view, Qt::black, 0.7, 2, QPointF(0, 2));
}

void SessionEndHowView::doApplyShadow()
{
    applyShadow(m_viewContainer);
}

void SessionEndHowView::doOnBtnTap(int answer)
{
    // The locked pointer keeps the delegate alive for the length of the call. With the delegate
    // gone, the tap is dropped.
    if (std::shared_ptr<SessionEndHowViewDelegate> target = delegate())
        target->onSessionEndHowViewbtnTap(answer);
}

void SessionEndHowView::btnClickRed()
{
    doOnBtnTap(1);
}

void SessionEndHowView::btnClickOrange()
{
    doOnBtnTap(2);
}

void SessionEndHowView::btnClickGreen()
{
    doOnBtnTap(3);
}
