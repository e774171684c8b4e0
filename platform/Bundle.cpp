#include "platform/Bundle.h"

#include <QImageReader>

#include "platform/Plist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QVariantMap>

namespace {
struct Caches
{
    QHash<QString, QPixmap> images; // by requested name; null pixmaps remember misses
    QVariantMap colors;
    bool colorsLoaded = false;
    QVariantMap info;
    bool infoLoaded = false;
};

Caches& caches()
{
    static Caches* c = new Caches(); // never destroyed: pixmaps must not outlive the application object
    return *c;
}

QString defaultRoot()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString beside = exeDir + QStringLiteral("/bundle");
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/midline"));
    if (QFileInfo(installed).isDir())
        return installed;
    return beside;
}

// A resource name is relative and stays inside the bundle.
bool isSafeName(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/'))
        || name.startsWith(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}
} // namespace

Bundle& Bundle::main()
{
    static Bundle bundle;
    // Settled before any worker asks for a path.
    if (bundle.m_root.isEmpty() && QCoreApplication::instance())
        bundle.m_root = defaultRoot();
    return bundle;
}

void Bundle::setRoot(const QString& folder)
{
    m_root = folder;
    caches() = Caches();
}

QString Bundle::root() const
{
    if (m_root.isEmpty())
        const_cast<Bundle*>(this)->m_root = defaultRoot();
    return m_root;
}

QString Bundle::pathForResource(const QString& fullName) const
{
    if (!isSafeName(fullName))
        return QString(QLatin1String(""));
    const QString path = root() + QLatin1Char('/') + fullName;
    return QFileInfo(path).isFile() ? path : QString(QLatin1String(""));
}

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (type.isEmpty())
        return pathForResource(name);
    return pathForResource(name + QLatin1Char('.') + type);
}

QString Bundle::layoutPath(const QString& name) const
{
    return pathForResource(QStringLiteral("layouts/") + name + QStringLiteral(".ui"));
}

QPixmap Bundle::image(const QString& name) const
{
    auto& images = caches().images;
    auto it = images.constFind(name);
    if (it != images.constEnd())
        return it.value();
    QPixmap pixmap;
    if (!name.isEmpty()) {
        QString path = pathForResource(QStringLiteral("images/") + name);
        if (path.isEmpty())
            path = pathForResource(QStringLiteral("images/") + name + QStringLiteral(".png"));
        if (!path.isEmpty()) {
            // The bundle's art is PNG: reading it as such spares loading every image plugin to probe it.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage decoded = reader.read();
            if (!decoded.isNull())
                pixmap = QPixmap::fromImage(decoded);
            else
                pixmap.load(path);
        }
    }
    images.insert(name, pixmap);
    return pixmap;
}

bool Bundle::hasImage(const QString& name) const
{
    return !image(name).isNull();
}

QColor Bundle::color(const QString& name) const
{
    Caches& c = caches();
    if (!c.colorsLoaded) {
        c.colors = plist(QStringLiteral("Colors.plist")).toMap();
        c.colorsLoaded = true;
    }
    const QString text = c.colors.value(name).toString().trimmed();
    if (text.isEmpty())
        return QColor();
    return QColor::fromString(text);
}

QVariant Bundle::infoValue(const QString& key) const
{
    Caches& c = caches();
    if (!c.infoLoaded) {
        c.info = plist(QStringLiteral("Info.plist")).toMap();
        c.infoLoaded = true;
    }
    return c.info.value(key);
}

QString Bundle::bundleIdentifier() const
{
    const QString id = infoValue(QStringLiteral("CFBundleIdentifier")).toString();
    return id.isEmpty() ? QGuiApplication::desktopFileName() : id;
}

QVariant Bundle::plist(const QString& fullName) const
{
    const QString path = pathForResource(fullName);
    if (path.isEmpty())
        return {};
    return Plist::readFile(path);
}

QString Bundle::text(const QString& fullName) const
{
    const QString path = pathForResource(fullName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
