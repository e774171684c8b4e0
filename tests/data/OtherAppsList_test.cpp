/*
 * Checks the list of other apps read from the bundle's OtherApps.plist and the lookups that serve
 * it for display. load() returns the groups, which rowCount(), group() and app() index, and the
 * maps found there go to text() and pageText(). The first test feeds broken files through
 * useFile() and expects empty answers in place of failures. The second does not call useFile() and
 * goes through the real list, checking that each group and app is complete.
 */
#include "data/OtherAppsList.h"
#include "platform/Bundle.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

const QString kText1 = QStringLiteral("Text1");

class OtherAppsListTest : public TestEnvironment
{
protected:
    // A bundle holding only "OtherApps.plist" with these bytes (null: no file).
    void useFile(const QByteArray& bytes)
    {
        // A new folder for each call keeps the file of one case from being found by the next,
        // which matters for the case with no file at all.
        const QString folder = home() + QStringLiteral("/bundle-") + QString::number(++m_bundles);
        QDir().mkpath(folder);
        // Null and empty differ here: a default QByteArray writes no file, whereas an empty one
        // that is not null would write a file of zero bytes.
        if (!bytes.isNull()) {
            QFile file(folder + QStringLiteral("/OtherApps.plist"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            TestEnvironment::addToManifest(folder, QStringLiteral("OtherApps.plist"));
        }
        Bundle::main().setRoot(folder);
    }

private:
    int m_bundles = 0;
};

// Puts the body between the XML header and the closing plist tag without checking it, so a case
// can pass elements that are never closed.
QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

TEST_F(OtherAppsListTest, BadFilesGiveListsThatCanStillBeShown)
{
    // Well-formed XML, but nested 100000 levels deep: a reader that calls itself once per level
    // could run out of stack. The expected result is an empty list.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    for (int i = 0; i < 100000; ++i)
        deep += "</array>";

    struct Case
    {
        const char* name;
        QByteArray bytes;
        // Asked for with the index -1, which stands for the top level; 0 and above ask for the
        // rows of that group.
        int groups;            // rows at the top level
        int firstGroup;        // rows of group 0
        const char* firstName; // "GroupName" of group 0
        const char* page;      // the page text of group 0's first app
    };
    // Entries of the wrong type still count as rows but read as empty: a string in place of a
    // group gives one group without a name, and the integer 4 beside an empty dictionary gives two
    // apps. The page text joins three paragraphs with a blank line between them and keeps empty
    // ones, so no texts give four line breaks and "two" alone gives two on either side.
    const Case cases[] = {
        {"missing file", QByteArray(), 0, 0, "", "\n\n\n\n"},
        {"not a property list", "GroupName = Breaks", 0, 0, "", "\n\n\n\n"},
        {"cut short", plist("<array><dict><key>GroupName</key><string>A</string>"), 0, 0, "", "\n\n\n\n"},
        {"a dictionary at the root", plist("<dict><key>GroupName</key><string>A</string></dict>"), 0, 0, "",
         "\n\n\n\n"},
        {"deeply nested", plist(deep), 0, 0, "", "\n\n\n\n"},
        {"a group without GroupItems",
         plist("<array><dict><key>GroupName</key><string>A</string></dict></array>"), 1, 0, "A", "\n\n\n\n"},
        {"GroupItems that is not an array",
         plist("<array><dict><key>GroupName</key><string>A</string><key>GroupItems</key><string>x</string>"
               "</dict></array>"),
         1, 0, "A", "\n\n\n\n"},
        {"a group that is not a dictionary", plist("<array><string>A</string></array>"), 1, 0, "",
         "\n\n\n\n"},
        {"an app without keys",
         plist("<array><dict><key>GroupItems</key><array><dict/></array></dict></array>"), 1, 1, "",
         "\n\n\n\n"},
        {"an app that is not a dictionary",
         plist("<array><dict><key>GroupItems</key><array><integer>4</integer><dict/></array></dict></array>"),
         1, 2, "", "\n\n\n\n"},
        {"values that are not texts",
         plist("<array><dict><key>GroupName</key><integer>7</integer><key>GroupItems</key><array><dict>"
               "<key>Text1</key><true/><key>Text2</key><string>two</string><key>Text3</key><array/>"
               "</dict></array></dict></array>"),
         1, 1, "", "\n\ntwo\n\n"},
        {"an empty middle paragraph",
         plist("<array><dict><key>GroupItems</key><array><dict><key>Text1</key><string>one</string>"
               "<key>Text2</key><string></string><key>Text3</key><string>three</string></dict></array>"
               "</dict></array>"),
         1, 1, "", "one\n\n\n\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFile(c.bytes);
        const QVariantList groups = OtherAppsList::load();
        EXPECT_EQ(OtherAppsList::rowCount(groups, -1), c.groups);
        EXPECT_EQ(OtherAppsList::rowCount(groups, 0), c.firstGroup);
        EXPECT_EQ(OtherAppsList::text(OtherAppsList::group(groups, 0), QStringLiteral("GroupName")),
                  QString::fromUtf8(c.firstName));
        // With no groups, app() answers an empty map, and pageText() has to cope with that as
        // well.
        EXPECT_EQ(OtherAppsList::pageText(OtherAppsList::app(groups, 0, 0)), QString::fromUtf8(c.page));
        // Positions past the ends answer empty, never out of range.
        EXPECT_EQ(OtherAppsList::rowCount(groups, 5), 0);
        EXPECT_TRUE(OtherAppsList::group(groups, -1).isEmpty());
        EXPECT_TRUE(OtherAppsList::app(groups, 0, 9).isEmpty());
        // An empty QString may also be null, and comparing with "" does not tell them apart, so
        // this checks that a missing key gives a text that is empty but not null.
        EXPECT_FALSE(OtherAppsList::text(QVariantMap(), kText1).isNull());
    }
}

TEST_F(OtherAppsListTest, TheBundledListIsComplete)
{
    const QVariantList groups = OtherAppsList::load();
    ASSERT_EQ(OtherAppsList::rowCount(groups, -1), 2);
    // Declared outside the group loop, so an app that appears in two groups is also caught as a
    // duplicate.
    QStringList names;
    for (int g = 0; g < OtherAppsList::rowCount(groups, -1); ++g) {
        const QVariantMap group = OtherAppsList::group(groups, g);
        SCOPED_TRACE(OtherAppsList::text(group, QStringLiteral("GroupName")).toStdString());
        EXPECT_FALSE(OtherAppsList::text(group, QStringLiteral("GroupName")).isEmpty());
        EXPECT_TRUE(Bundle::main().hasImage(OtherAppsList::text(group, QStringLiteral("GroupImage"))));
        // Stops on a short group, since the loop below would otherwise pass with little or nothing
        // checked.
        ASSERT_GE(OtherAppsList::rowCount(groups, g), 2);
        for (int row = 0; row < OtherAppsList::rowCount(groups, g); ++row) {
            const QVariantMap app = OtherAppsList::app(groups, g, row);
            const QString name = OtherAppsList::text(app, QStringLiteral("AppName"));
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(names.contains(name));
            names << name;
            // A missing key reads as an empty text of size 0, so the minimum length catches absent
            // paragraphs as well as very short ones.
            for (const char* key : {"Text1", "Text2", "Text3"})
                EXPECT_GE(OtherAppsList::text(app, QString::fromLatin1(key)).size(), 40) << key;
            for (const char* key : {"AppIcon", "Background"})
                EXPECT_TRUE(Bundle::main().hasImage(OtherAppsList::text(app, QString::fromLatin1(key))))
                    << key;
            // StrictMode reports a malformed link as invalid, where the default tolerant mode
            // would try to repair it.
            const QUrl link(OtherAppsList::text(app, QStringLiteral("AppLink")), QUrl::StrictMode);
            EXPECT_TRUE(link.isValid());
            EXPECT_EQ(link.scheme(), QStringLiteral("https"));
            // A URL can be valid and have the right scheme without naming a host, so the host is
            // checked separately.
            EXPECT_FALSE(link.host().isEmpty());
            // The file's texts are shown as they stand, never as keys of the string table.
            EXPECT_FALSE(OtherAppsList::text(app, kText1).startsWith(QStringLiteral("Lang_")));
        }
    }
}

} // namespace
