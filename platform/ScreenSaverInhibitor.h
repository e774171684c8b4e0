#pragma once
#include "platform/Services.h"
#include <QObject>
#include <QString>
#include <memory>

// Keeps the screen awake through org.freedesktop.ScreenSaver Inhibit/UnInhibit on the session bus.
class ScreenSaverInhibitor : public IdleInhibitor
{
public:
    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor() override;
    void setInhibited(bool inhibited) override;

private:
    void settle();
    void request();
    void release();
    void logOnce(const QString& line);
    std::unique_ptr<QObject> m_context; // replies arriving after we are gone are dropped with it
    bool m_wanted = false;
    bool m_pending = false;
    bool m_settling = false;
    quint32 m_cookie = 0;
    bool m_logged = false;
};
