#include "workout/SessionItemView.h"

#include "data/SessionSelectorUtility.h"
#include "platform/Bundle.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

#include <QMouseEvent>
#include <QVariant>

SessionItemView::SessionItemView(QWidget* parent) : QWidget(parent) {}

void SessionItemView::bindOutlets()
{
    m_ctrlContainer = findChild<QWidget*>(QStringLiteral("m_ctrlContainer"));
    m_ctrlCircle = findChild<QWidget*>(QStringLiteral("m_ctrlCircle"));
    m_ctrlText = findChild<Label*>(QStringLiteral("m_ctrlText"));
}

void SessionItemView::arrangeItems()
{
    if (!m_ctrlContainer || !m_ctrlCircle || !m_ctrlText)
        return;
    const int w = View::frame(this).width();
    View::setFrame(m_ctrlContainer, QRect(2, 2, w - 4, w - 4));
    const QSize dot = m_ctrlCircle->size();
    View::setCornerRadius(m_ctrlCircle, dot.width() / 2);
    View::setFrame(m_ctrlCircle, QRect(m_ctrlContainer->width() - dot.width() - 2, 2, dot.width(), dot.height()));
    View::setFrame(m_ctrlText, QRect(0, 0, m_ctrlContainer->width(), m_ctrlContainer->height()));
}

void SessionItemView::setValues()
{
    if (!m_ctrlContainer || !m_ctrlCircle || !m_ctrlText)
        return;
    m_ctrlText->setFontName(m_selected ? QStringLiteral("System-Bold") : QStringLiteral("System"), m_selected ? 18 : 17);
    View::setBackgroundColor(m_ctrlContainer, m_selected ? SessionSelectorUtility::getSelectedBgColor()
                                                         : SessionSelectorUtility::getUnSelectedBgColor());
    const QColor darkText = Bundle::main().color(QStringLiteral("DarkText"));
    m_ctrlText->setTextColor(darkText);
    // The dot takes the text's colour so it reads on both tile colours.
    View::setBackgroundColor(m_ctrlCircle, darkText);
    m_ctrlCircle->setHidden(!m_completed);
    m_ctrlText->setText(QString::number(m_index + 1));
}

void SessionItemView::mousePressEvent(QMouseEvent* event)
{
    // The platform's handling first (the press still reaches the scroll view, so a drag scrolls),
    // then the tap, as soon as the press begins.
    QWidget::mousePressEvent(event);
    NotificationCenter::defaultCenter().post(QStringLiteral("EVENT_SESSION_ITEM_TAPPED"),
                                             QVariant::fromValue(static_cast<QObject*>(this)));
}
