/*
 * Settles on a phone or tablet idiom at first use, unless one was set, and derives window size and
 * layout names from it.
 */
#include "platform/Device.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace {
std::optional<Device::Idiom> g_idiom;

Device::Idiom fromScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Device::Idiom::Phone;
    const QSize size = screen->size();
    // The shorter side decides, whatever the orientation: 1920x1080 gives Pad, 1366x768 gives
    // Phone.
    return qMin(size.width(), size.height()) >= 900 ? Device::Idiom::Pad : Device::Idiom::Phone;
}
} // namespace

namespace Device {

Idiom idiom()
{
    if (!g_idiom)
        g_idiom = fromScreen();
    return *g_idiom;
}

void setIdiom(Idiom value)
{
    g_idiom = value;
}

int windowWidth()
{
    return isPad() ? 1024 : 390;
}

int windowHeight()
{
    return isPad() ? 768 : 844;
}

QString layoutName(const QString& base)
{
    return isPad() ? base + QStringLiteral("_iPad") : base;
}

} // namespace Device
