/*
 * Writes small images with Qt, reads them back through the loader, and checks that they arrive as
 * premultiplied ARGB bitmaps of unchanged size. Paths with no decodable picture behind them must
 * give a null image instead.
 */
#include "results/BackgroundImageLoad.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>

namespace {

class BackgroundImageLoadTest : public TestEnvironment
{
};

TEST_F(BackgroundImageLoadTest, EveryDecodableFileBecomesAPremultipliedBitmap)
{
    struct Case
    {
        const char* name;
        QImage::Format format;
        const char* fileFormat;
    };
    for (const Case& c :
         {Case{"rgb.png", QImage::Format_RGB32, "PNG"}, Case{"alpha.png", QImage::Format_ARGB32, "PNG"},
          Case{"grey.png", QImage::Format_Grayscale8, "PNG"}, Case{"photo.jpg", QImage::Format_RGB32, "JPG"},
          Case{"wide.png", QImage::Format_RGBA64, "PNG"}}) {
        QImage source(40, 30, c.format);
        // The ARGB32 case is the half-transparent one: white at alpha 128 is stored premultiplied
        // as about 128 per channel, and pixelColor() divides that back to about 255. The
        // tolerances below absorb this rounding and the loss of the JPG round trip.
        source.fill(QColor(255, 255, 255, c.format == QImage::Format_ARGB32 ? 128 : 255));
        const QString path = home() + QLatin1Char('/') + QString::fromLatin1(c.name);
        ASSERT_TRUE(source.save(path, c.fileFormat)) << c.name;
        const QImage decoded = BackgroundImageLoad::loadInstantlyWithContentsOfFile(path);
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_EQ(decoded.format(), QImage::Format_ARGB32_Premultiplied) << c.name;
        EXPECT_EQ(decoded.size(), QSize(40, 30)) << c.name;
        EXPECT_EQ(decoded.devicePixelRatio(), 1.0) << c.name;
        const QColor pixel = decoded.pixelColor(20, 15);
        EXPECT_NEAR(pixel.alpha(), c.format == QImage::Format_ARGB32 ? 128 : 255, 1) << c.name;
        EXPECT_NEAR(pixel.red(), 255, 3) << c.name;
    }
}

TEST_F(BackgroundImageLoadTest, WhatIsNoImageGivesNothing)
{
    const QString junk =
        writeFile(QStringLiteral("icon.png"), QByteArray("plain words, not the bytes of a picture"));
    const QString empty = writeFile(QStringLiteral("empty.png"), QByteArray());
    // The junk file ends in .png, so the suffix must not be enough. The last three paths are a
    // file that does not exist, a directory and a null string.
    for (const QString& path : {junk, empty, home() + QStringLiteral("/missing.png"), home(), QString()})
        EXPECT_TRUE(BackgroundImageLoad::loadInstantlyWithContentsOfFile(path).isNull())
            << path.toStdString();
}

} // namespace
