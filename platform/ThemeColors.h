#pragma once
#include <QColor>

// The dark theme's colours, shared by the painted widgets so they match the app's style sheet.
namespace ThemeColors {
inline QColor background()
{
    return QColor(0x15, 0x15, 0x1B);
}
inline QColor panel()
{
    return QColor(0x23, 0x23, 0x2B);
}
inline QColor yellow()
{
    return QColor(0xF5, 0xC5, 0x18);
}
inline QColor yellowLight()
{
    return QColor(0xFB, 0xE7, 0xA1);
}
inline QColor text()
{
    return QColor(Qt::white);
}
inline QColor darkText()
{
    return QColor(0x1E, 0x1E, 0x24);
}
inline QColor separator()
{
    return QColor(0x38, 0x38, 0x42);
}
inline QColor secondaryText()
{
    return QColor(0x9A, 0x9A, 0xA6);
}
} // namespace ThemeColors
