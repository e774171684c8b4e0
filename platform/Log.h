#pragma once
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>

// Free-form debug log, as the app's "NSLog". The lines go to the "midline" logging category,
// silent unless QT_LOGGING_RULES turns it on ("midline.debug=true"). Tests capture lines with
// Log::Capture whether the category is on or not.
namespace Log {
void write(const QString& line);
const QLoggingCategory& category();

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
