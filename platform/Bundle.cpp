#include "platform/Bundle.h"

#include <QImageReader>

#include "platform/BundleManifest.h"
#include "platform/Log.h"
#include "platform/Plist.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVariantMap>
#include <algorithm>
#include <future>
#include <memory>

namespace {
// Decoded bytes of the images kept for the next request: a session's frames and every icon fit, the
// whole catalogue's frames (some 60 MB) do not. A screen keeps its own copies of what it shows.
qsizetype g_imageCacheLimit = 32 * 1024 * 1024;

struct Caches
{
    // By requested name, least recently asked for evicted first; null pixmaps remember misses.
    std::unique_ptr<QCache<QString, QPixmap>> images =
        std::make_unique<QCache<QString, QPixmap>>(g_imageCacheLimit);
    QHash<QString, std::shared_future<QImage>> decoding; // prefetched, not yet asked for
    QVariantMap colors;
    bool colorsLoaded = false;
    QVariantMap info;
    bool infoLoaded = false;
    // The parsed files checked against the manifest so far (by clean relative name); guarded by
    // the mutex, as workers ask for paths too.
    BundleManifest manifest;
    bool manifestLoaded = false;
    QHash<QString, bool> intact;
};

QMutex& integrityMutex()
{
    static QMutex mutex;
    return mutex;
}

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
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // Either slash separates: a name must not climb out of the bundle on any platform.
    QString slashes = name;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = slashes.split(QLatin1Char('/'));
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
    QMutexLocker lock(&integrityMutex());
    m_root = folder;
    caches() = Caches();
}

void Bundle::setImageCacheLimit(qsizetype bytes)
{
    g_imageCacheLimit = bytes;
    caches().images->setMaxCost(bytes);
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
    if (!QFileInfo(path).isFile())
        return QString(QLatin1String(""));
    if (BundleManifest::isChecked(fullName) && !isIntact(fullName, path))
        return QString(QLatin1String(""));
    return path;
}

bool Bundle::isIntact(const QString& fullName, const QString& path) const
{
    QMutexLocker lock(&integrityMutex());
    Caches& c = caches();
    const QString name = QDir::cleanPath(fullName);
    const auto known = c.intact.constFind(name);
    if (known != c.intact.constEnd())
        return known.value();
    if (!c.manifestLoaded) {
        c.manifestLoaded = true;
        const QString manifestPath = root() + QLatin1Char('/') + QLatin1String(BundleManifest::kFileName);
        QFile file(manifestPath);
        if (file.open(QIODevice::ReadOnly))
            c.manifest = BundleManifest::parse(file.readAll());
        if (c.manifest.isEmpty())
            Log::write(QStringLiteral("Bundle: %1 is missing or unreadable; its property lists and string "
                                      "tables are treated as missing")
                           .arg(manifestPath));
    }
    const QByteArray expected = c.manifest.digest(name);
    const bool ok = !expected.isEmpty() && BundleManifest::digestOfFile(path) == expected;
    if (!ok && !c.manifest.isEmpty())
        Log::write(QStringLiteral("Bundle: %1 does not match its SHA-256 in %2; treated as missing")
                       .arg(path, QLatin1String(BundleManifest::kFileName)));
    c.intact.insert(name, ok);
    return ok;
}

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (type.isEmpty())
        return pathForResource(name);
    return pathForResource(name + QLatin1Char('.') + type);
}

namespace {
QString imagePath(const Bundle& bundle, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QString path = bundle.pathForResource(QStringLiteral("images/") + name);
    if (!path.isEmpty())
        return path;
    return bundle.pathForResource(QStringLiteral("images/") + name + QStringLiteral(".png"));
}

// Any thread. The bundle's art is PNG: reading it as such spares loading every image plugin to
// probe it. Premultiplied, the form a pixmap keeps, so that making the pixmap copies nothing.
QImage decodeImage(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage decoded = reader.read();
    if (decoded.isNull())
        decoded.load(path);
    if (decoded.hasAlphaChannel())
        decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
    return decoded;
}
} // namespace

void Bundle::prefetchImage(const QString& name) const
{
    Caches& c = caches();
    if (c.images->contains(name) || c.decoding.contains(name))
        return;
    const QString path = imagePath(*this, name);
    if (path.isEmpty())
        return;
    c.decoding.insert(name, std::async(std::launch::async, decodeImage, path).share());
}

QPixmap Bundle::image(const QString& name) const
{
    Caches& c = caches();
    if (const QPixmap* cached = c.images->object(name))
        return *cached;
    QImage decoded;
    const auto pending = c.decoding.constFind(name);
    if (pending != c.decoding.constEnd()) {
        decoded = pending.value().get();
        c.decoding.erase(pending);
    } else {
        decoded = decodeImage(imagePath(*this, name));
    }
    const QPixmap pixmap = QPixmap::fromImage(std::move(decoded));
    const qsizetype bytes = qsizetype(pixmap.width()) * pixmap.height() * std::max(pixmap.depth(), 8) / 8;
    c.images->insert(name, new QPixmap(pixmap), std::max<qsizetype>(bytes, 1));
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
