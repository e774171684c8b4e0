#include "platform/BundleManifest.h"
#include "tests/support/TestEnvironment.h"

#include <QDirIterator>
#include <QFile>

namespace {

const QByteArray kAbc =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"; // SHA-256 of "abc"

class BundleManifestTest : public TestEnvironment
{
};

TEST_F(BundleManifestTest, ReadsSha256sumLinesAndSkipsTheRest)
{
    const QByteArray other = QByteArray(64, 'e');
    const BundleManifest manifest = BundleManifest::parse(
        kAbc + "  Popup.plist\n" + kAbc.toUpper() +
        " *strings/midline_en.qm\r\n"                                        // binary mode, upper case, CRLF
        + "# a comment\n" + other.left(63) + "  Short.plist\n"               // digest one digit short
        + QByteArray(64, 'g') + "  NotHex.plist\n" + other + "\tTab.plist\n" // a tab is no separator
        + other + "  Bell\a.plist\n"                                         // control characters in the name
        + other + "  \n"                                                     // no name
        + other + "  sub/../Info.plist");                                    // last line without a newline
    EXPECT_EQ(manifest.digest(QStringLiteral("Popup.plist")), kAbc);
    EXPECT_EQ(manifest.digest(QStringLiteral("strings/midline_en.qm")), kAbc);
    EXPECT_EQ(manifest.digest(QStringLiteral("./strings//midline_en.qm")), kAbc);
    EXPECT_EQ(manifest.digest(QStringLiteral("Info.plist")), other);
    for (const char* absent : {"Short.plist", "NotHex.plist", "Tab.plist", "Bell\a.plist", "", "Other.plist"})
        EXPECT_TRUE(manifest.digest(QString::fromLatin1(absent)).isEmpty()) << absent;

    // What it writes it reads back the same.
    EXPECT_EQ(BundleManifest::parse(manifest.toText()).toText(), manifest.toText());
    EXPECT_TRUE(BundleManifest::parse("").isEmpty());
    EXPECT_TRUE(BundleManifest::parse(QByteArray("\0\0\n\xff", 4)).isEmpty());
}

TEST_F(BundleManifestTest, DigestOfAFile)
{
    EXPECT_EQ(BundleManifest::digestOfFile(writeFile(QStringLiteral("abc.txt"), "abc")), kAbc);
    EXPECT_TRUE(BundleManifest::digestOfFile(home() + QStringLiteral("/absent")).isEmpty());
    EXPECT_TRUE(BundleManifest::digestOfFile(home()).isEmpty()); // a folder
}

// The build lists every property list and string table of the bundle, with its true digest.
TEST_F(BundleManifestTest, TheBuiltBundlesManifestCoversItsParsedFiles)
{
    QFile file(bundleRoot() + QLatin1Char('/') + QLatin1String(BundleManifest::kFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const BundleManifest manifest = BundleManifest::parse(file.readAll());
    int checked = 0;
    QDirIterator it(bundleRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(bundleRoot()).relativeFilePath(path);
        if (!BundleManifest::isChecked(name))
            continue;
        ++checked;
        EXPECT_EQ(manifest.digest(name), BundleManifest::digestOfFile(path)) << name.toStdString();
    }
    EXPECT_GE(checked, 5); // Info, Colors, Popup, OtherApps and the English table
    EXPECT_EQ(manifest.toText().count('\n'), checked);
}

} // namespace
