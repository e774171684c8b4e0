#include "platform/Preferences.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <climits>
#include <utility>

namespace {
// Named after the app: its bundle identifier's folder, its application name's file.
QString userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           Bundle::main().bundleIdentifier() + QLatin1Char('/') + QCoreApplication::applicationName() +
           QStringLiteral(".ini");
}
// QSettings writes a copy named "<file>.XXXXXX" and renames it over the file, under the lock
// "<file>.lock". A process killed meanwhile leaves them behind; with the lock held (its stale
// owner is gone) nobody is writing, so whatever copies remain are leftovers.
bool isWritersCopy(const QString& name, const QString& fileName)
{
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName) ||
        name.at(fileName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void removeStaleTemporaryFiles(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    if (!folder.exists())
        return;
    QStringList copies;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isWritersCopy(name, info.fileName()))
            copies.append(name);
    }
    // Taking the lock writes and flushes a file: only worth it when there is something to remove.
    if (copies.isEmpty())
        return;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return; // another process is writing right now: its copy is no leftover
    for (const QString& name : std::as_const(copies)) {
        if (QFile::remove(folder.filePath(name)))
            Log::write(
                QStringLiteral("Preferences: removed the unfinished copy %1").arg(folder.filePath(name)));
    }
}
} // namespace

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

Preferences& Preferences::standard()
{
    // Kept to the very end; what was written since the last automatic sync is flushed as the
    // application object goes away (after applicationWillTerminate).
    static Preferences* prefs = [] {
        qAddPostRoutine([] {
            Preferences::standard().releaseSynchronize();
            Preferences::standard().synchronize();
        });
        return new Preferences();
    }();
    return *prefs;
}

void Preferences::setFile(const QString& path)
{
    if (m_settings)
        m_settings->sync();
    m_settings.reset();
    m_broken = false;
    m_held = false; // what was held went out with the sync above
    m_heldWrites = false;
    m_file = path;
}

QString Preferences::file() const
{
    return m_file.isEmpty() ? userFile() : m_file;
}

QSettings& Preferences::settings() const
{
    if (!m_settings) {
        const QString path = file();
        removeStaleTemporaryFiles(path);
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        const bool unreadable = QFileInfo::exists(path) && !QFileInfo(path).isReadable();
        if (m_settings->status() != QSettings::NoError || unreadable) {
            Log::write(QStringLiteral("Preferences: cannot read %1, starting empty").arg(path));
            m_broken = true;
        }
    }
    return *m_settings;
}

bool Preferences::contains(const QString& key) const
{
    const QSettings& s = settings();
    return !m_broken && s.contains(key);
}

QVariant Preferences::value(const QString& key) const
{
    const QSettings& s = settings();
    if (m_broken)
        return {};
    return s.value(key);
}

int Preferences::integerForKey(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    const QString text = v.toString().trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok && d > double(INT_MIN) && d < double(INT_MAX))
        return int(d);
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    return 0;
}

bool Preferences::boolForKey(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok && d != 0;
}

QString Preferences::stringForKey(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QStringList) // INI reads "a, b" back as a list
        return v.toStringList().join(QStringLiteral(", "));
    QString text = v.toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QList<quint64> Preferences::uint64ListForKey(const QString& key) const
{
    const QVariant v = value(key);
    QStringList texts;
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        texts = v.toStringList();
    else if (v.isValid() && !v.toString().isEmpty())
        texts = v.toString().split(QLatin1Char(',')); // a one-element list reads back as a text
    QList<quint64> list;
    for (const QString& t : texts) {
        bool ok = false;
        const quint64 n = t.trimmed().toULongLong(&ok);
        if (ok)
            list.append(n);
    }
    return list;
}

namespace {
// What the INI file keeps of a value: its text, or its texts for a list.
QStringList storedForm(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList();
    return {value.toString()};
}
} // namespace

void Preferences::setValue(const QString& key, const QVariant& value)
{
    settings();
    if (m_broken) {
        // The first write replaces the unreadable file with a fresh one.
        m_settings.reset();
        QFile::remove(file());
        m_broken = false;
        m_settings = std::make_unique<QSettings>(file(), QSettings::IniFormat);
    }
    // Rewriting the file (and syncing it to disk) for an unchanged value is wasted work: the app
    // stores the session index every time it leaves the foreground.
    const QVariant current = m_settings->value(key);
    if (current.isValid() && storedForm(current) == storedForm(value))
        return;
    m_settings->setValue(key, value);
    holdBackFlush();
}

void Preferences::setInteger(const QString& key, int value)
{
    setValue(key, value);
}

void Preferences::setBool(const QString& key, bool value)
{
    setValue(key, value);
}

void Preferences::setString(const QString& key, const QString& value)
{
    setValue(key, value);
}

void Preferences::setUint64List(const QString& key, const QList<quint64>& value)
{
    QStringList texts;
    texts.reserve(value.size());
    for (quint64 n : value)
        texts.append(QString::number(n));
    setValue(key, texts);
}

void Preferences::remove(const QString& key)
{
    settings();
    if (m_broken)
        return;
    m_settings->remove(key);
    holdBackFlush();
}

void Preferences::synchronize()
{
    if (m_held)
        return;
    if (m_settings && !m_broken) // nothing opened yet: nothing to flush
        m_settings->sync();
}

void Preferences::holdSynchronize()
{
    m_held = true;
}

void Preferences::releaseSynchronize()
{
    if (!m_held)
        return;
    m_held = false;
    if (std::exchange(m_heldWrites, false))
        synchronize();
}

// QSettings flushes a write on the event loop's next turn; while held, that flush is taken back
// (QSettings then posts no other until the next sync, which the release makes).
void Preferences::holdBackFlush()
{
    if (!m_held || !m_settings)
        return;
    QCoreApplication::removePostedEvents(m_settings.get(), QEvent::UpdateRequest);
    m_heldWrites = true;
}
