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
    // Each look change restyles the widget; a grid of tiles sets the same values many times.
    if (m_ctrlCircle->property("cornerRadius").toDouble() != dot.width() / 2)
        View::setCornerRadius(m_ctrlCircle, dot.width() / 2);
    View::setFrame(m_ctrlCircle,
                   QRect(m_ctrlContainer->width() - dot.width() - 2, 2, dot.width(), dot.height()));
    View::setFrame(m_ctrlText, QRect(0, 0, m_ctrlContainer->width(), m_ctrlContainer->height()));
}

void SessionItemView::setValues()
{
    if (!m_ctrlContainer || !m_ctrlCircle || !m_ctrlText)
        return;
    if (m_ctrlText->font().bold() != m_selected || m_ctrlText->font().pixelSize() != (m_selected ? 18 : 17))
        m_ctrlText->setFontName(m_selected ? QStringLiteral("System-Bold") : QStringLiteral("System"),
                                m_selected ? 18 : 17);
    const QColor fill = m_selected ? SessionSelectorUtility::getSelectedBgColor()
                                   : SessionSelectorUtility::getUnSelectedBgColor();
    if (View::backgroundColor(m_ctrlContainer) != fill)
        View::setBackgroundColor(m_ctrlContainer, fill);
    const QColor darkText = Bundle::main().color(QStringLiteral("DarkText"));
    if (m_ctrlText->textColor() != darkText)
        m_ctrlText->setTextColor(darkText);
    // The dot takes the text's colour so it reads on both tile colours.
    if (View::backgroundColor(m_ctrlCircle) != darkText)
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
