/*
 * Draws a thin translucent white bar along the right or bottom edge when the content exceeds the
 * view on that axis, and nothing otherwise. One shared calculation places the bar on either axis.
 */
#include "platform/ScrollIndicator.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double kThickness = 3.0;
constexpr double kMargin = 2.0;
constexpr double kMinimumLength = 24.0;
constexpr double kRadius = 1.5;

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
}

// Where the bar starts and how long it is on a side of `side` pixels showing `content` pixels.
void bar(double side, double content, double offset, double* start, double* length)
{
    const double track = side - 2 * kMargin;
    *length = std::max(kMinimumLength, track * side / content);
    *start = kMargin + (track - *length) * offset / (content - side);
}
} // namespace

void ScrollIndicator::paintVertical(QPainter& painter, const QSize& view, double contentHeight,
                                    double offsetY)
{
    if (contentHeight <= view.height())
        return;
    double top = 0;
    double length = 0;
    bar(view.height(), contentHeight, offsetY, &top, &length);
    prepare(painter);
    painter.drawRoundedRect(QRectF(view.width() - kThickness - kMargin, top, kThickness, length), kRadius,
                            kRadius);
}

void ScrollIndicator::paintHorizontal(QPainter& painter, const QSize& view, double contentWidth,
                                      double offsetX)
{
    if (contentWidth <= view.width())
        return;
    double left = 0;
    double length = 0;
    bar(view.width(), contentWidth, offsetX, &left, &length);
    prepare(painter);
    painter.drawRoundedRect(QRectF(left, view.height() - kThickness - kMargin, length, kThickness), kRadius,
                            kRadius);
}
