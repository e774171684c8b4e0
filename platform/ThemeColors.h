#pragma once
#include <QColor>

// The dark theme's colours, shared by the painted widgets so they match the app's style sheet.
namespace ThemeColors {
inline constexpr QColor background{0x15, 0x15, 0x1B};
inline constexpr QColor panel{0x23, 0x23, 0x2B};
inline constexpr QColor yellow{0xF5, 0xC5, 0x18};
inline constexpr QColor yellowLight{0xFB, 0xE7, 0xA1};
inline constexpr QColor text{0xFF, 0xFF, 0xFF};
inline constexpr QColor darkText{0x1E, 0x1E, 0x24};
inline constexpr QColor separator{0x38, 0x38, 0x42};
inline constexpr QColor secondaryText{0x9A, 0x9A, 0xA6};
} // namespace ThemeColors
