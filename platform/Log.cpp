/*
 * Sends each line to the "midline" logging category and also to the lists of the live Capture
 * objects, under one mutex.
 */
#include "platform/Log.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <vector>

namespace {
// Workers (the image preloader) may log too.
QMutex& captureMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<QStringList*>& captures()
{
    static std::vector<QStringList*> list;
    return list;
}
} // namespace

Q_LOGGING_CATEGORY(lcMidline, "midline", QtInfoMsg)

namespace Log {

const QLoggingCategory& category()
{
    return lcMidline();
}

void write(const QString& line)
{
    qCDebug(lcMidline).noquote() << line;
    // Captures are filled apart from qCDebug, so they get the line even when the category is off.
    QMutexLocker lock(&captureMutex());
    for (QStringList* lines : captures())
        lines->append(line);
}

Capture::Capture()
{
    QMutexLocker lock(&captureMutex());
    // The table holds a bare pointer to m_lines, so the destructor must take it out.
    captures().push_back(&m_lines);
}

Capture::~Capture()
{
    QMutexLocker lock(&captureMutex());
    auto& list = captures();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == &m_lines) {
            list.erase(it);
            break;
        }
    }
}

} // namespace Log
