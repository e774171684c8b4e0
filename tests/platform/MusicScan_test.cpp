/*
 * Checks the order that MusicScan::sort gives a list of songs by comparing short artist|title
 * strings. The cases cover artist before title, letter case, numbers inside titles, accented
 * letters and songs without an artist.
 */
#include "platform/MusicScan.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Takes the list by value because sort works in place and the case table is const.
QStringList order(QList<MediaItem> items)
{
    MusicScan::sort(items);
    QStringList list;
    for (const MediaItem& item : items)
        list << item.artist + QLatin1Char('|') + item.title;
    return list;
}

TEST(MusicScan, SortsByArtistThenTitleAsAReaderWould)
{
    struct Case
    {
        const char* what;
        QList<MediaItem> items; // title, artist
        QStringList expected;
    };
    // All songs share the id 1, so the expected order can't come from the ids.
    auto song = [](const char* title, const char* artist) {
        return MediaItem(1, QString::fromUtf8(title), QStringLiteral("/m/") + QString::fromUtf8(title),
                         QString::fromUtf8(artist));
    };
    // In the second case beta and Beta count as one artist, so the titles A and b decide.
    // Comparing plain character codes would put Beta before alpha.
    const Case cases[] = {
        {"artist first",
         {song("A", "Zed"), song("Z", "Abe")},
         {QStringLiteral("Abe|Z"), QStringLiteral("Zed|A")}},
        {"case does not count",
         {song("b", "beta"), song("A", "Beta"), song("c", "alpha")},
         {QStringLiteral("alpha|c"), QStringLiteral("Beta|A"), QStringLiteral("beta|b")}},
        {"numbers by value",
         {song("Track 10", "X"), song("Track 9", "X"), song("Track 1", "X")},
         {QStringLiteral("X|Track 1"), QStringLiteral("X|Track 9"), QStringLiteral("X|Track 10")}},
        {"accents beside their letters",
         {song("t", "Zappa"), song("t", "Ärzte"), song("t", "Abba"), song("t", "Beatles")},
         {QStringLiteral("Abba|t"), QStringLiteral("Ärzte|t"), QStringLiteral("Beatles|t"),
          QStringLiteral("Zappa|t")}},
        {"no artist last",
         {song("A", ""), song("B", "Zappa")},
         {QStringLiteral("Zappa|B"), QStringLiteral("|A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(order(c.items), c.expected);
    }
}

} // namespace
