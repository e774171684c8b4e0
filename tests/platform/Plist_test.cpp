/*
 * Feeds property lists to Plist::parse and Plist::readFile and checks the QVariant tree or the
 * refusal that comes back. Good XML must keep its value types, while binary lists, malformed XML
 * and extreme nesting must give an invalid QVariant. Nesting a little over the cap is cut, not
 * refused. Log::Capture counts the lines logged on the way, and the nesting cases at the end build
 * their input with nestedXml and nestedBinary and measure the result with depthOf.
 */
#include "platform/Log.h"
#include "platform/Plist.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <plist/plist.h>

namespace {

// expectTree looks these keys up by name and value, so the two must change together.
const QByteArray kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleShortVersionString</key><string>1.4</string>
  <key>Count</key><integer>42</integer>
  <key>Below</key><integer>-3</integer>
  <key>Ratio</key><real>0.5</real>
  <key>On</key><true/>
  <key>Off</key><false/>
  <key>When</key><date>2024-03-03T09:05:00Z</date>
  <key>Blob</key><data>aGVsbG8=</data>
  <key>Apps</key>
  <array>
    <dict><key>Name</key><string>Übung</string></dict>
    <string>second</string>
  </array>
</dict>
</plist>
)";

// A failed ASSERT returns from this helper only and the calling test would run on; both callers
// make it their last step.
void expectTree(const QVariant& root)
{
    ASSERT_EQ(root.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = root.toMap();
    EXPECT_EQ(map.value(QStringLiteral("CFBundleShortVersionString")), QVariant(QStringLiteral("1.4")));
    // The type is checked apart from the value, because toLongLong would also turn the text 42
    // into a number.
    EXPECT_EQ(map.value(QStringLiteral("Count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value(QStringLiteral("Count")).toLongLong(), 42);
    EXPECT_EQ(map.value(QStringLiteral("Below")).toLongLong(), -3);
    EXPECT_EQ(map.value(QStringLiteral("Ratio")).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("Ratio")).toDouble(), 0.5);
    EXPECT_EQ(map.value(QStringLiteral("On")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("Off")), QVariant(false));
    EXPECT_EQ(map.value(QStringLiteral("When")).toDateTime(),
              QDateTime(QDate(2024, 3, 3), QTime(9, 5), Qt::UTC));
    EXPECT_EQ(map.value(QStringLiteral("Blob")).toByteArray(), QByteArray("hello"));
    const QVariantList apps = map.value(QStringLiteral("Apps")).toList();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0].toMap().value(QStringLiteral("Name")).toString(), QStringLiteral("Übung"));
    EXPECT_EQ(apps[1].toString(), QStringLiteral("second"));
}

TEST(Plist, ReadsXml)
{
    expectTree(Plist::parse(kXml));
}

// The bundle's lists are XML; the binary form is refused however well-formed.
TEST(Plist, BinaryIsNotRead)
{
    plist_t root = nullptr;
    plist_from_xml(kXml.constData(), uint32_t(kXml.size()), &root);
    ASSERT_NE(root, nullptr);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    plist_free(root);
    // The bytes are copied here, so the library's own buffer can be released on the next line.
    const QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);
    // Proves the input is a real binary list, so the refusal below is not down to a failed
    // conversion.
    ASSERT_TRUE(bytes.startsWith("bplist00"));
    Log::Capture log;
    EXPECT_FALSE(Plist::parse(bytes, QStringLiteral("Info.plist")).isValid());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("Info.plist")));
}

// What a damaged file may hold: never a crash, an abort or a hang, and nothing half-read.
TEST(Plist, DamagedXmlIsInvalid)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"NUL in a string", QByteArray("<plist><dict><key>a</key><string>x\0y</string></dict></plist>", 58)},
        {"NUL in a key", QByteArray("<plist><dict><key>a\0b</key><string>xy</string></dict></plist>", 58)},
        {"NUL as a reference", "<plist><dict><key>a</key><string>x&#0;y</string></dict></plist>"},
        {"unclosed", "<plist><dict><key>a</key><string>x</string>"},
        {"mismatched", "<plist><array></dict></plist>"},
        {"200000 levels deep", "<plist>" + QByteArray("<array>").repeated(200000) +
                                   QByteArray("</array>").repeated(200000) + "</plist>"},
        {"deep dictionaries", "<plist>" + QByteArray("<dict><key>k</key>").repeated(50000) +
                                  QByteArray("</dict>").repeated(50000) + "</plist>"},
        {"text only", "just text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count at one line per refusal.
        Log::Capture log;
        EXPECT_FALSE(Plist::parse(c.bytes, QStringLiteral("Popup.plist")).isValid());
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("Popup.plist")))
            << log.lines().at(0).toStdString();
    }
}

// Deeper than the cap but within what the reader takes: the rest is kept, the cut is logged.
TEST(Plist, ValuesBelowTheDepthCapAreLeftOutAndLogged)
{
    // Ten levels more than the cap put the text "lost" well below it, while the value of Apps sits
    // at level 1 and is untouched.
    const int levels = Plist::kMaxDepth + 10;
    const QByteArray xml = "<plist><dict><key>Apps</key><string>kept</string><key>Deep</key>" +
                           QByteArray("<array>").repeated(levels) + "<string>lost</string>" +
                           QByteArray("</array>").repeated(levels) + "</dict></plist>";
    Log::Capture log;
    const QVariant root = Plist::parse(xml, QStringLiteral("OtherApps.plist"));
    ASSERT_EQ(root.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(root.toMap().value(QStringLiteral("Apps")), QVariant(QStringLiteral("kept")));
    QVariant node = root.toMap().value(QStringLiteral("Deep"));
    // The value of Deep is level 1, and each step into a first element adds one. Lists at levels 1
    // to kMaxDepth are kept; the last of them holds an invalid QVariant at kMaxDepth + 1, where
    // the walk ends.
    int level = 1; // the root is level 0
    while (node.typeId() == QMetaType::QVariantList && !node.toList().isEmpty()) {
        node = node.toList().first();
        ++level;
    }
    EXPECT_EQ(level, Plist::kMaxDepth + 1); // the first level left out
    EXPECT_FALSE(node.isValid());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("OtherApps.plist")));
    // The log gives the place of the cut as a path of keys and list indexes.
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("/Deep/0/0"))) << log.lines().at(0).toStdString();
}

TEST(Plist, MissingOrBrokenInputIsInvalid)
{
    QTemporaryDir dir;
    {
        Log::Capture log;
        EXPECT_FALSE(Plist::readFile(dir.filePath(QStringLiteral("absent.plist"))).isValid());
        EXPECT_FALSE(Plist::readFile(QString()).isValid());
        // Checked before the folder is read, so the single line counted further down belongs to
        // the folder alone.
        EXPECT_TRUE(log.lines().isEmpty()) << "an absent file is no fault";
        // There but unreadable (a folder, as the tests run as any user): said, with its name.
        EXPECT_FALSE(Plist::readFile(dir.path()).isValid());
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().at(0).contains(dir.path()));
    }
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a plist"), QByteArray("<plist><dict><key>a</key>"),
          QByteArray("bplist00\x01\x02", 10)})
        EXPECT_FALSE(Plist::parse(bytes).isValid()) << bytes.toStdString();
}

TEST(Plist, ReadsAFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Info.plist")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kXml);
    file.close();
    expectTree(Plist::readFile(file.fileName()));
}

// Wraps one string in the given number of opening and closing texts: two array levels give two
// opening tags, the string and two closing tags. The opening text may hold more than a tag, as
// with a dict and its key k, which is the key depthOf follows.
QByteArray nestedXml(int levels, const char* open, const char* close)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i)
        xml += open;
    xml += "<string>deep</string>";
    for (int i = 0; i < levels; ++i)
        xml += close;
    return xml + "</plist>\n";
}

// A binary list of `levels` arrays, each holding the next; `loop` makes the last hold the first.
QByteArray nestedBinary(int levels, bool loop = false)
{
    // With 3 levels and no loop the arrays start at offsets 8, 13 and 18: the header takes 8 bytes
    // and an array with a reference 5. The empty last one takes 1 byte, so the offset table starts
    // at 19. With the loop the last array also takes 5 bytes and the table starts at 23.
    QByteArray bytes("bplist00");
    QList<quint32> offsets;
    for (int i = 0; i < levels; ++i) {
        offsets.append(quint32(bytes.size()));
        const bool last = i == levels - 1;
        if (last && !loop) {
            bytes.append(char(0xA0)); // an empty array
            continue;
        }
        bytes.append(char(0xA1));
        // The last array gets this far only when loop is set, and its reference then goes back to
        // object 0.
        const quint32 next = last ? 0 : quint32(i + 1);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((next >> shift) & 0xFF));
    }
    const quint64 table = quint64(bytes.size());
    for (quint32 offset : offsets)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((offset >> shift) & 0xFF));
    QByteArray trailer(32, '\0');
    trailer[6] = 4; // offset size
    trailer[7] = 4; // reference size
    // Writes eight bytes, highest first, filling from the end: put(8, 3) leaves 3 in trailer[15]
    // and zeros in 8 to 14.
    auto put = [&trailer](int at, quint64 value) {
        for (int i = 7; i >= 0; --i, value >>= 8)
            trailer[at + i] = char(value & 0xFF);
    };
    put(8, quint64(levels));
    put(16, 0);
    put(24, table);
    return bytes + trailer;
}

// Walks down in a loop, so measuring a deep tree needs no deep call stack. It follows the first
// element of a list or the key k of a map; an empty list or a missing key gives an invalid
// QVariant, which ends the walk. The root counts as 1, so a list of empty lists has depth 2
// however many it holds.
int depthOf(QVariant value)
{
    int depth = 0;
    while (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap) {
        ++depth;
        value = value.typeId() == QMetaType::QVariantList ? value.toList().value(0)
                                                          : value.toMap().value(QStringLiteral("k"));
    }
    return depth;
}

TEST(Plist, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int depth; // 0: refused; bundle property lists are XML only
    };
    const Case cases[] = {
        {"xml arrays, as deep as allowed", nestedXml(256, "<array>", "</array>"), 256},
        {"xml arrays, one too deep: the deepest level arrives empty", nestedXml(257, "<array>", "</array>"),
         257},
        {"xml arrays, very deep", nestedXml(1000000, "<array>", "</array>"), 0},
        {"xml dictionaries, very deep", nestedXml(300000, "<dict><key>k</key>", "</dict>"), 0},
        {"xml empty arrays side by side do not nest",
         "<plist version=\"1.0\"><array>" + QByteArray(300, ' ').replace(" ", "<array/>") +
             "</array></plist>",
         2},
        {"binary arrays, even shallow ones, are not read", nestedBinary(256), 0},
        {"binary arrays, very deep", nestedBinary(200000), 0},
        {"binary arrays that hold themselves", nestedBinary(3, true), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant value = Plist::parse(c.bytes);
        // Validity is checked here instead of depthOf, because a plain string would also have
        // depth 0.
        if (c.depth == 0) {
            EXPECT_FALSE(value.isValid());
        } else {
            ASSERT_TRUE(value.isValid());
            EXPECT_EQ(depthOf(value), c.depth);
        }
    }
}

} // namespace
