#pragma once
// The start-up benchmark's probe, shared by Midline and the bare yardstick so both are measured
// alike. Set MIDLINE_QUIT_WHEN_SHOWN to quit once the first window has painted, or
// MIDLINE_QUIT_WHEN_SHOWN=<ms> to stay that long first; with MIDLINE_PROBE_RSS=<file> the resident
// memory (KiB) at that moment is written to the file. With MIDLINE_PROBE_SHOWN=<file> the wall clock
// (nanoseconds since the epoch) is written there once the first frame has been painted and handed
// to the window system, so start-up is timed to what the user sees, not to the process's exit.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <ctime>

namespace StartupProbe {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // The frame is painted and flushed before the loop's next turn.
            QTimer::singleShot(0, qApp, [] {
                writeShown();
                const int delay = qEnvironmentVariableIntValue("MIDLINE_QUIT_WHEN_SHOWN");
                QTimer::singleShot(delay, qApp, [] {
                    writeRss();
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    static void writeShown()
    {
        const QString target = qEnvironmentVariable("MIDLINE_PROBE_SHOWN");
        if (target.isEmpty())
            return;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        QFile out(target);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + '\n');
    }

    static void writeRss()
    {
        const QString target = qEnvironmentVariable("MIDLINE_PROBE_RSS");
        if (target.isEmpty())
            return;
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                QFile out(target);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(line.mid(6).trimmed().split(' ').value(0) + '\n');
            }
        }
    }
};

// Installs the probe when the benchmark asks for it.
inline void installIfAsked()
{
    if (qEnvironmentVariableIsSet("MIDLINE_QUIT_WHEN_SHOWN"))
        qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace StartupProbe
