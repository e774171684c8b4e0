#pragma once
#include <QString>

class QWidget;

// A translucent overlay with a spinner and a status text over the key window.
namespace BusyOverlay {
void show(const QString& status);
void dismiss();
bool isShown();
QString status();
} // namespace BusyOverlay
