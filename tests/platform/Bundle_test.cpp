/*
 * Builds a tiny bundle in the temporary home and asks `Bundle` for its paths, texts, images,
 * colours and property lists. `Bundle::main()` is one shared object that remembers what it has
 * read, and `setRoot` makes it forget, so a test that changes such files sets the root again
 * before it looks. Property lists and string tables must also match their digest in the manifest
 * `SHA256SUMS`; images, sounds and plain texts need no entry. A name that is missing, reaches
 * outside or fails that match gives an empty result.
 */
#include "platform/Bundle.h"
#include "platform/BundleManifest.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// A small bundle of its own in the temporary home.
class BundleTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The root is a folder inside the home, so that a file can lie next to the bundle and be
        // reached by `../`.
        root = home() + QStringLiteral("/tinybundle");
        QDir().mkpath(root + QStringLiteral("/images"));
        QDir().mkpath(root + QStringLiteral("/sub"));
        writeImage(QStringLiteral("images/Play.png"), Qt::red);
        writeImage(QStringLiteral("images/Home Logo.png"), Qt::blue);
        write(QStringLiteral("start.wav"), "RIFF");
        write(QStringLiteral("sub/note.txt"), "Grüße");
        // Three kinds of value: an opaque colour, one with its alpha in front, and a text that is
        // no colour.
        write(QStringLiteral("Colors.plist"),
              "<plist><dict><key>Yellow</key><string>#FFCC00</string>"
              "<key>Shade</key><string>#80000000</string><key>Bad</key><string>nope</string></dict></plist>");
        write(QStringLiteral("Info.plist"),
              "<plist><dict><key>CFBundleShortVersionString</key><string>2.1</string></dict></plist>");
        // This file really exists. Without it, an empty result for `../outside.txt` would prove
        // nothing.
        write(home() + QStringLiteral("/outside.txt"), "secret");
        // Comes last, when all the files and their manifest entries are in place, so that nothing
        // half built is remembered.
        Bundle::main().setRoot(root);
    }
    // A relative name goes below the root and gets a manifest entry if its kind is checked; an
    // absolute one is written as it stands and never listed. A failed ASSERT leaves only this
    // helper, not the calling test.
    void write(const QString& rel, const QByteArray& bytes)
    {
        QFile file(QDir::isAbsolutePath(rel) ? rel : root + QLatin1Char('/') + rel);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed first, so that all the bytes are on disk before the digest is taken from the
        // file.
        file.close();
        if (!QDir::isAbsolutePath(rel) && BundleManifest::isChecked(rel))
            addToManifest(root, rel);
    }
    // The format follows from the extension. All the images are 4 by 2 pixels, and the colour
    // tells them apart.
    void writeImage(const QString& rel, Qt::GlobalColor color)
    {
        QImage image(4, 2, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(root + QLatin1Char('/') + rel));
    }
    Bundle& bundle() { return Bundle::main(); }
    QString root;
};

TEST_F(BundleTest, FindsResourcesByFullNameAndByNameAndType)
{
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("start.wav")), root + QStringLiteral("/start.wav"));
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("start"), QStringLiteral("wav")),
              root + QStringLiteral("/start.wav"));
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("sub/note.txt")),
              root + QStringLiteral("/sub/note.txt"));
    EXPECT_EQ(bundle().text(QStringLiteral("sub/note.txt")), QStringLiteral("Grüße"));
    // An absent file, a folder and an empty name: none of them is a file, so none has a path.
    for (const QString& missing : {QStringLiteral("Ding.wav"), QStringLiteral("images"), QString()})
        EXPECT_EQ(bundle().pathForResource(missing), QString()) << missing.toStdString();
    // Null, not merely empty, so that a missing text can be told from an empty file.
    EXPECT_TRUE(bundle().text(QStringLiteral("Ding.wav")).isNull());
}

TEST_F(BundleTest, NamesNeverReachOutsideTheBundle)
{
    const QString outside = home() + QStringLiteral("/outside.txt");
    // Climbs out directly, through a folder that exists, by absolute path to a real file, and with
    // backslashes as separators.
    for (const QString& name :
         {QStringLiteral("../outside.txt"), QStringLiteral("sub/../../outside.txt"), outside,
          QStringLiteral("/etc/passwd"), QStringLiteral("sub\\..\\..\\outside.txt")})
        EXPECT_EQ(bundle().pathForResource(name), QString()) << name.toStdString();
    EXPECT_TRUE(bundle().text(QStringLiteral("../outside.txt")).isNull());
    // The form with a separate type is held to the same rule.
    EXPECT_EQ(bundle().pathForResource(QStringLiteral(".."), QStringLiteral("txt")), QString());
}

TEST_F(BundleTest, ImagesByNameWithOrWithoutTheExtensionAreCached)
{
    const QPixmap play = bundle().image(QStringLiteral("Play"));
    ASSERT_FALSE(play.isNull());
    EXPECT_EQ(play.size(), QSize(4, 2));
    EXPECT_FALSE(bundle().image(QStringLiteral("Home Logo.png")).isNull());
    EXPECT_FALSE(bundle().image(QStringLiteral("Home Logo")).isNull());
    EXPECT_TRUE(bundle().image(QStringLiteral("Missing")).isNull());
    EXPECT_FALSE(bundle().hasImage(QStringLiteral("Missing")));
    EXPECT_TRUE(bundle().image(QStringLiteral("../outside.txt")).isNull());

    // With the file gone, only the cache can still give the image.
    QFile::remove(root + QStringLiteral("/images/Play.png"));
    EXPECT_FALSE(bundle().image(QStringLiteral("Play")).isNull()); // from the cache
    // Setting the same root again counts as a new one, which is how the tests make the bundle read
    // the disk afresh.
    bundle().setRoot(root);                                        // a new root forgets it
    EXPECT_TRUE(bundle().image(QStringLiteral("Play")).isNull());
}

// The cache keeps the images asked for most recently within its limit; what it let go is read
// again, and a pixmap handed out before stays whole.
TEST_F(BundleTest, TheImageCacheLetsTheLeastRecentlyAskedForGo)
{
    // That is 32 bytes an image, so the limit below is 96 bytes and holds exactly three of them.
    const qsizetype oneImage = 4 * 2 * 4; // 4x2 pixels of 32 bits
    Bundle::setImageCacheLimit(3 * oneImage);
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                            QStringLiteral("D")};
    for (const QString& name : names)
        writeImage(QStringLiteral("images/%1.png").arg(name), Qt::green);
    // A copy kept outside the cache, to be looked at after the image's file has gone.
    const QPixmap first = bundle().image(QStringLiteral("A"));
    bundle().image(QStringLiteral("B"));
    bundle().image(QStringLiteral("C"));
    bundle().image(QStringLiteral("A")); // asked for again: now B is the oldest
    // The fourth image goes over the limit. The order of asking is now B, C, A, D, so B is let go.
    bundle().image(QStringLiteral("D"));
    // From here on an image can come only from the cache, which shows what was kept.
    for (const QString& name : names)
        QFile::remove(root + QStringLiteral("/images/%1.png").arg(name));
    // The kept ones first: the miss of B is remembered too and would push one out.
    for (const auto& [name, kept] :
         {std::pair{QStringLiteral("C"), true}, std::pair{QStringLiteral("D"), true},
          std::pair{QStringLiteral("A"), true}, std::pair{QStringLiteral("B"), false}})
        EXPECT_EQ(!bundle().image(name).isNull(), kept) << name.toStdString();
    EXPECT_EQ(first.toImage().pixelColor(1, 1), QColor(Qt::green));

    // Larger than the whole limit: handed out, not kept.
    writeImage(QStringLiteral("images/E.png"), Qt::green);
    // The limit is 31 bytes and the image takes 32, so it cannot be kept even in an empty cache.
    Bundle::setImageCacheLimit(oneImage - 1);
    EXPECT_FALSE(bundle().image(QStringLiteral("E")).isNull());
    QFile::remove(root + QStringLiteral("/images/E.png"));
    // The file has been removed and nothing was kept, so the second request finds nothing.
    EXPECT_TRUE(bundle().image(QStringLiteral("E")).isNull());
    // The limit is static and outlives this test, so a roomy one is left for those that follow.
    Bundle::setImageCacheLimit(32 * 1024 * 1024);
}

TEST_F(BundleTest, PrefetchedImagesAreTheImagesAskedForLater)
{
    for (const QString& name : {QStringLiteral("Play"), QStringLiteral("Home Logo.png"),
                                QStringLiteral("Missing"), QStringLiteral("../outside.txt")}) {
        // Names that are missing or point outside are prefetched too: that must do no harm and
        // must not change what `image` answers later.
        bundle().prefetchImage(name);
        bundle().prefetchImage(name); // a second call while it decodes changes nothing
    }
    // Asked for right after the prefetch, possibly before the decoding is over; the answer must be
    // the whole image all the same.
    const QPixmap play = bundle().image(QStringLiteral("Play"));
    ASSERT_EQ(play.size(), QSize(4, 2));
    EXPECT_EQ(play.toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(bundle().image(QStringLiteral("Home Logo.png")).toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(bundle().image(QStringLiteral("Missing")).isNull());
    EXPECT_TRUE(bundle().image(QStringLiteral("../outside.txt")).isNull());

    // Cached once taken; a new root forgets what was prefetched and not yet taken.
    bundle().prefetchImage(QStringLiteral("Play"));
    QFile::remove(root + QStringLiteral("/images/Play.png"));
    EXPECT_FALSE(bundle().image(QStringLiteral("Play")).isNull());
    writeImage(QStringLiteral("images/Stop.png"), Qt::green);
    bundle().prefetchImage(QStringLiteral("Stop"));
    // The root is set while the file still exists and the file is removed afterwards, so a
    // prefetched image that outlived the change would be found below.
    bundle().setRoot(root);
    QFile::remove(root + QStringLiteral("/images/Stop.png"));
    EXPECT_TRUE(bundle().image(QStringLiteral("Stop")).isNull());
}

TEST_F(BundleTest, ColorsAndInformationValues)
{
    EXPECT_EQ(bundle().color(QStringLiteral("Yellow")), QColor(255, 204, 0));
    // With eight digits the alpha comes first: 80 is 128, and the remaining zeros are black.
    EXPECT_EQ(bundle().color(QStringLiteral("Shade")), QColor(0, 0, 0, 128));
    EXPECT_FALSE(bundle().color(QStringLiteral("Bad")).isValid());
    EXPECT_FALSE(bundle().color(QStringLiteral("Unknown")).isValid());
    EXPECT_EQ(bundle().infoValue(QStringLiteral("CFBundleShortVersionString")).toString(),
              QStringLiteral("2.1"));
    EXPECT_FALSE(bundle().infoValue(QStringLiteral("CFBundleVersion")).isValid());
    // The small `Info.plist` has no identifier, so this is the value used when none is given.
    EXPECT_EQ(bundle().bundleIdentifier(), QStringLiteral("org.midline.Midline"));

    // `write` also renews the manifest entry, so the new content is accepted once the root has
    // been set again.
    write(QStringLiteral("Info.plist"),
          "<plist><dict><key>CFBundleIdentifier</key><string>org.example.Other</string></dict></plist>");
    bundle().setRoot(root);
    EXPECT_EQ(bundle().bundleIdentifier(), QStringLiteral("org.example.Other"));
}

TEST_F(BundleTest, PlistResourcesAreReadByFullName)
{
    // All three entries are there, "Bad" too: whether a value is a colour is decided only when a
    // colour is asked for.
    EXPECT_EQ(bundle().plist(QStringLiteral("Colors.plist")).toMap().size(), 3);
    EXPECT_FALSE(bundle().plist(QStringLiteral("Popup.plist")).isValid());
    // The file exists but holds no property list, so the value is invalid, just as for the absent
    // file above.
    EXPECT_FALSE(bundle().plist(QStringLiteral("start.wav")).isValid());
}

// A parsed file counts only when it is the one the build wrote; everything else is read as before.
TEST_F(BundleTest, PlistsAndStringTablesMustMatchTheManifest)
{
    // Goes round `write` on purpose: the bytes change and the manifest does not, so digest and
    // file no longer agree.
    auto overwrite = [this](const QString& rel, const QByteArray& bytes) {
        QFile file(root + QLatin1Char('/') + rel);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Changed after the build: one byte differs.
    overwrite(QStringLiteral("Colors.plist"),
              "<plist><dict><key>Yellow</key><string>#FFCC01</string>"
              "<key>Shade</key><string>#80000000</string><key>Bad</key><string>nope</string></dict></plist>");
    // Never built at all.
    overwrite(QStringLiteral("Popup.plist"), "<plist><array/></plist>");
    QDir().mkpath(root + QStringLiteral("/strings"));
    overwrite(QStringLiteral("strings/midline_xx.qm"), "not a table");
    // Makes the bundle forget the files as SetUp left them; the capture starts after it, so that
    // only the requests below are counted.
    bundle().setRoot(root);

    Log::Capture log;
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("Colors.plist")), QString());
    EXPECT_FALSE(bundle().color(QStringLiteral("Yellow")).isValid());
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("Popup.plist")), QString());
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("strings/midline_xx.qm")), QString());
    // `Info.plist` was not touched and still matches: one refused file does not spoil the others.
    EXPECT_EQ(bundle().infoValue(QStringLiteral("CFBundleShortVersionString")).toString(),
              QStringLiteral("2.1"));
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("start.wav")), root + QStringLiteral("/start.wav"));
    // One line for each of the three refused files, although `Colors.plist` was asked for twice,
    // by path and for a colour.
    EXPECT_EQ(log.lines().size(), 3) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines().at(0).contains(root + QStringLiteral("/Colors.plist")));

    // Asked again: the answer is remembered, not logged again.
    EXPECT_EQ(bundle().pathForResource(QStringLiteral("./Colors.plist")), QString());
    // The other spelling, with `./` in front, names the same file and so finds the remembered
    // answer.
    EXPECT_EQ(log.lines().size(), 3);
}

TEST_F(BundleTest, WithoutAManifestNoPlistIsRead)
{
    // The null array stands for no manifest at all, the other one for a manifest without a usable
    // line.
    for (const QByteArray& manifest : {QByteArray(), QByteArray("garbage\n\0\n")}) {
        // SetUp has written a good manifest, which must go before either case is tried.
        QFile::remove(root + QStringLiteral("/SHA256SUMS"));
        if (!manifest.isNull()) {
            QFile file(root + QStringLiteral("/SHA256SUMS"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(manifest);
        }
        // The manifest is remembered like the rest, so the root is set again before the first
        // request.
        bundle().setRoot(root);
        Log::Capture log;
        EXPECT_FALSE(bundle().plist(QStringLiteral("Info.plist")).isValid());
        EXPECT_FALSE(bundle().color(QStringLiteral("Yellow")).isValid());
        // Images need no manifest entry and are still found.
        EXPECT_FALSE(bundle().image(QStringLiteral("Play")).isNull());
        // Two property lists were refused, yet there is one line: the manifest itself is reported,
        // and only once.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("SHA256SUMS")));
    }
}
} // namespace
