#pragma once
#include <QSize>

class QPainter;

// The thin bars that show where a scrolled view stands, shown for a moment after it moves.
namespace ScrollIndicator {
constexpr double kFlashSeconds = 0.8;

// Along the right edge of a view of the given size, for content this tall scrolled this far.
void paintVertical(QPainter& painter, const QSize& view, double contentHeight, double offsetY);
// Along the bottom edge, for content this wide scrolled this far.
void paintHorizontal(QPainter& painter, const QSize& view, double contentWidth, double offsetX);
} // namespace ScrollIndicator
