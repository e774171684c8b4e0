/*
 * Draws a table row's accessory mark and keeps the content view clear of the strip that mark
 * takes. The accessory type is the shared state: changing it, resizing the cell or asking for an
 * immediate layout refits the content view, and painting reads it to choose the mark. Strip and
 * content width come from the same constant, so they meet without overlapping. A cell that is its
 * own content view is not refitted.
 */
#include "platform/TableViewCell.h"

#include "platform/ThemeColors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {
constexpr int kAccessoryWidth = 40;
}

TableViewCell::TableViewCell(QWidget* parent) : QWidget(parent) {}

QString TableViewCell::reuseIdentifier() const
{
    return m_reuseIdentifier;
}

void TableViewCell::setReuseIdentifier(const QString& identifier)
{
    m_reuseIdentifier = identifier;
}

QWidget* TableViewCell::contentView()
{
    QWidget* content = findChild<QWidget*>(QStringLiteral("contentView"), Qt::FindDirectChildrenOnly);
    return content ? content : this;
}

void TableViewCell::setAccessoryType(Accessory accessory)
{
    if (accessory == m_accessory)
        return;
    m_accessory = accessory;
    fitContentView();
    update();
}

QRect TableViewCell::accessoryRect() const
{
    if (m_accessory == Accessory::None)
        return {};
    return {width() - kAccessoryWidth, 0, kAccessoryWidth, height()};
}

void TableViewCell::setSelectedLook(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::fitContentView()
{
    // The content view spans the cell, less the accessory's strip, as a phone's cell does.
    QWidget* content = contentView();
    // Going on here would set the cell's own geometry and move it to its parent's origin.
    if (content == this)
        return;
    // A cell 320 wide with an accessory leaves 280 for the content; one narrower than 40 leaves 0,
    // not a negative width.
    const int right = m_accessory == Accessory::None ? 0 : kAccessoryWidth;
    content->setGeometry(0, 0, std::max(0, width() - right), height());
}

void TableViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitContentView();
}

void TableViewCell::layoutSubviewsNow()
{
    fitContentView();
    // Layouts of a cell that was never shown have not run; labels need their geometry now.
    QList<QWidget*> widgets{this};
    widgets += findChildren<QWidget*>(); // parents before their children
    for (QWidget* widget : widgets) {
        if (QLayout* layout = widget->layout()) {
            // activate() does nothing on a layout that counts as up to date, so invalidate() has
            // to come first.
            layout->invalidate();
            layout->activate();
        }
    }
    // sendEvent() delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent() shows a style sheet background only if it draws
    // this primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    if (m_accessory == Accessory::None)
        return;

    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = accessoryRect();
    // In a 320 by 44 cell the strip starts at 280, which puts the mark's centre at x 298, y 22.
    const QPointF c(area.center().x() - 2, height() / 2.0);
    switch (m_accessory) {
    case Accessory::DisclosureIndicator: {
        QPainterPath chevron;
        chevron.moveTo(c + QPointF(-3.5, -7));
        chevron.lineTo(c + QPointF(3.5, 0));
        chevron.lineTo(c + QPointF(-3.5, 7));
        p.setPen(QPen(ThemeColors::secondaryText, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chevron);
        break;
    }
    case Accessory::Checkmark: {
        QPainterPath check;
        check.moveTo(c + QPointF(-7, 0));
        check.lineTo(c + QPointF(-2.5, 5));
        check.lineTo(c + QPointF(7, -6));
        p.setPen(QPen(ThemeColors::yellow, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(check);
        break;
    }
    case Accessory::DetailDisclosureButton: {
        const QRectF circle(c.x() - 10, c.y() - 10, 20, 20);
        p.setPen(QPen(ThemeColors::yellow, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        QFont f = font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(circle, Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case Accessory::None:
        break;
    }
}
