#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Free-form debug log, as the app's "NSLog". Tests capture lines with Log::Capture.
namespace Log {
void write(const QString& line);

// Collects every line written while it lives (nested captures each see all lines).
class Capture
{
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& line) const { return m_lines.contains(line); }
    int count(const QString& line) const { return int(m_lines.count(line)); }

private:
    QStringList m_lines;
};
} // namespace Log
