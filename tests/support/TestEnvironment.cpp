/*
 * Gives each test a private home folder, a frozen clock and virtual run loop time, and puts the
 * shared platform state into a known condition around it. SetUp points the environment at the
 * temporary folder before the preferences file inside it is chosen, and installs the fakes before
 * the tested layers are set up. TearDown clears the application and lets pending deletions happen
 * while time is still virtual. The other helpers work on paths in that home, on bundle folders and
 * on the two time sources.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/BundleManifest.h"
#include "platform/BusyOverlay.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/MediaPicker.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/StoreReview.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QWidget>

void TestEnvironment::SetUp()
{
    // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
    // without a folder of its own.
    ASSERT_TRUE(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_MUSIC_DIR", (m_home.path() + QStringLiteral("/Music")).toUtf8());
    qputenv("XDG_CACHE_HOME", (m_home.path() + QStringLiteral("/.cache")).toUtf8());
    RunLoop::useVirtualTime();
    Clock::setFixed(QDateTime(QDate(2024, 3, 3), QTime(9, 5)));
    Bundle::main().setRoot(bundleRoot());
    Preferences::standard().setFile(preferencesFile());
    Strings::load();
    Device::setIdiom(Device::Idiom::Phone);
    Alert::resetForTesting();
    StoreReview::resetForTesting();
    MediaPicker::resetForTesting();
    fakes = FakeServices::install();
    setUpTestedLayers();
}

void TestEnvironment::TearDown()
{
    Application::shared().resetForTesting();
    BusyOverlay::dismiss();
    Alert::resetForTesting();
    StoreReview::resetForTesting();
    // deleteLater only posts an event, so the list being walked stays valid. The widgets go in the
    // steps below.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    RunLoop::main().advance(1);
    // Deferred deletions normally wait for an event loop to return. Asking for this event type by
    // name carries them out now, so no window reaches the next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RunLoop::useRealTime();
    Clock::reset();
}

QString TestEnvironment::dataFolder() const
{
    return m_home.path() + QStringLiteral("/.local/share/org.midline.Midline");
}

QString TestEnvironment::preferencesFile() const
{
    return m_home.path() + QStringLiteral("/.config/org.midline.Midline/Midline.ini");
}

QString TestEnvironment::privateBundle()
{
    const QString target = m_home.path() + QStringLiteral("/bundle");
    QDirIterator it(bundleRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString rel = QDir(bundleRoot()).relativeFilePath(source);
        // QFile::copy does not create folders, so the folder of each file has to exist first.
        QDir().mkpath(QFileInfo(target + QLatin1Char('/') + rel).path());
        QFile::copy(source, target + QLatin1Char('/') + rel);
    }
    Bundle::main().setRoot(target);
    return target;
}

// Reads the manifest, sets one entry and writes the whole text back. The digest is taken from the
// file on disk, so the file must have its final content before this call. If the manifest cannot
// be opened for reading, the entry goes into an empty one.
void TestEnvironment::addToManifest(const QString& bundleFolder, const QString& relativePath)
{
    const QString manifestPath = bundleFolder + QLatin1Char('/') + QLatin1String(BundleManifest::kFileName);
    QFile file(manifestPath);
    BundleManifest manifest;
    if (file.open(QIODevice::ReadOnly))
        manifest = BundleManifest::parse(file.readAll());
    file.close();
    manifest.set(relativePath, BundleManifest::digestOfFile(bundleFolder + QLatin1Char('/') + relativePath));
    // Truncation matters when the new text is shorter: the tail of the old one would otherwise
    // stay.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(manifest.toText());
    file.close();
    // What the bundle checked before is checked again.
    if (Bundle::main().root() == bundleFolder)
        Bundle::main().setRoot(bundleFolder);
}

// The folder part of the name must exist already. The file is closed when the function returns, so
// the caller can read the bytes from the path at once.
QString TestEnvironment::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_home.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

void TestEnvironment::setNow(const QDateTime& moment)
{
    Clock::setFixed(moment);
}

void TestEnvironment::advance(double seconds)
{
    RunLoop::main().advance(seconds);
}
