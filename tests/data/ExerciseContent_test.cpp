// Checks the content the build puts into the bundle: the exercise database against the
// conventions its readers rely on, and every resource it or the plists name by name.
// Reads the files directly (sqlite3, QFile) so it stands apart from the app's own readers.
#include "tests/support/QtPrinters.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The bundle folder is a macro set by the build; it has to be a string literal, because
// QStringLiteral takes nothing else.
QString bundlePath(const QString& name)
{
    return QStringLiteral(MIDLINE_TEST_BUNDLE) + QLatin1Char('/') + name;
}

// An image name as the screens use it: "Play" or "Home Logo.png", in images/.
QString imageFile(const QString& name)
{
    // The name is tried as given first, then with ".png" added: "Home Logo.png" is found at once,
    // "Play" only as "Play.png". When neither exists the result is an empty string.
    const QString plain = bundlePath(QStringLiteral("images/") + name);
    if (QFile::exists(plain))
        return plain;
    const QString png = plain + QStringLiteral(".png");
    return QFile::exists(png) ? png : QString();
}

// Decodes the picture instead of only looking for the file, so one that exists but cannot be read
// as an image fails too. An empty name also gives false, since the images folder itself is no
// picture.
bool isLoadablePng(const QString& name)
{
    const QString file = imageFile(name);
    return !file.isEmpty() && !QImage(file, "PNG").isNull();
}

using Row = std::vector<QVariant>;

class ExerciseDb
{
public:
    ExerciseDb()
    {
        const QByteArray path = bundlePath(QStringLiteral("Exercise.sql")).toUtf8();
        // Read-only mode keeps SQLite from creating an empty database when the file is missing. A
        // failed open can still leave a handle that must be closed; m_db is then nulled so that
        // isOpen() tells the failure and the destructor's close does nothing.
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ExerciseDb() { sqlite3_close(m_db); }
    // The object owns the connection, and a copy would close the same handle a second time.
    ExerciseDb(const ExerciseDb&) = delete;
    ExerciseDb& operator=(const ExerciseDb&) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // All rows of a statement; integers as qlonglong, text as QString, NULL as an invalid QVariant.
    std::vector<Row> rows(const char* sql) const
    {
        std::vector<Row> out;
        sqlite3_stmt* stmt = nullptr;
        // A statement that does not compile marks the running test as failed and yields no rows.
        // Callers that loop over the result then check nothing, but the test still cannot pass.
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot prepare: " << sql << ": " << sqlite3_errmsg(m_db);
            sqlite3_finalize(stmt);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(qlonglong(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                // Reals and blobs take this branch too and come out as text. SQLite's text pointer
                // is valid only until the next step or finalize, so fromUtf8 makes a copy that
                // outlives the statement.
                default:
                    row.emplace_back(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
                }
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }

    QStringList columns(const QString& table) const
    {
        QStringList names;
        for (const Row& r : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8().constData()))
            names << r[1].toString();
        return names;
    }

    QSet<qlonglong> exerciseIds() const
    {
        QSet<qlonglong> ids;
        for (const Row& r : rows("select exercise_id from exercise"))
            ids.insert(r[0].toLongLong());
        return ids;
    }

private:
    sqlite3* m_db = nullptr;
};

// A small reader for the bundle's XML plists: dict, array, string, integer, true/false.
QVariant readPlistValue(QXmlStreamReader& xml)
{
    // The reader must stand on a start element, and each branch leaves it at the matching end
    // element. The loops for dict and array depend on that to find the next sibling. The tag is
    // copied because xml.name() changes as soon as the reader moves on.
    const QString tag = xml.name().toString();
    if (tag == QLatin1String("dict")) {
        QVariantMap map;
        QString key;
        // A key is held until the value after it is read: a key element "Id" followed by an
        // integer element 3 becomes the entry Id = 3. A key given twice keeps its last value.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("key"))
                key = xml.readElementText();
            else
                map.insert(key, readPlistValue(xml));
        }
        return map;
    }
    if (tag == QLatin1String("array")) {
        QVariantList list;
        while (xml.readNextStartElement())
            list << readPlistValue(xml);
        return list;
    }
    if (tag == QLatin1String("integer"))
        return xml.readElementText().toLongLong();
    if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
        // The element has no content to read, but the reader still has to move to its end, or the
        // enclosing loop would take that end for its own.
        xml.skipCurrentElement();
        return tag == QLatin1String("true");
    }
    // Strings land here, and so does any tag not handled above, as plain text. A child element
    // inside it raises a reader error, which readPlist turns into an invalid value.
    return xml.readElementText();
}

QVariant readPlist(const QString& name)
{
    QFile file(bundlePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    // Passing over the plist element takes the next round of the loop to its first child, which is
    // the root value; nothing after it is read. A missing file or broken XML gives an invalid
    // QVariant, which converts to an empty list or map, so callers notice it by checking for
    // emptiness.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("plist"))
            continue;
        const QVariant value = readPlistValue(xml);
        return xml.hasError() ? QVariant() : value;
    }
    return {};
}

class ExerciseContent : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use db without
    // checking the handle themselves. Each test opens a connection of its own.
    void SetUp() override { ASSERT_TRUE(db.isOpen()) << "no Exercise.sql in " << MIDLINE_TEST_BUNDLE; }
    ExerciseDb db;
};

TEST_F(ExerciseContent, TablesKeepTheColumnPositionsTheReadersUse)
{
    EXPECT_EQ(db.columns(QStringLiteral("exercise")),
              (QStringList{QStringLiteral("exercise_id"), QStringLiteral("name"),
                           QStringLiteral("description"), QStringLiteral("image1"), QStringLiteral("image2"),
                           QStringLiteral("unit"), QStringLiteral("image3")}));
    // Of these tables only the width and the first name are fixed. The tests below read them by
    // position: columns 1 to 6 hold exercise ids and column 7 the popup number.
    for (const QString& table : {QStringLiteral("session"), QStringLiteral("sessionf")}) {
        const QStringList cols = db.columns(table);
        ASSERT_EQ(cols.size(), 8) << qPrintable(table);
        EXPECT_EQ(cols[0], QStringLiteral("session_id")) << qPrintable(table);
    }
    for (const QString& table : {QStringLiteral("List"), QStringLiteral("ListF")})
        EXPECT_EQ(db.columns(table),
                  (QStringList{QStringLiteral("id"), QStringLiteral("Locked"), QStringLiteral("Icon")}))
            << qPrintable(table);
}

TEST_F(ExerciseContent, AVariedSetOfExercisesWithTextInEveryReadColumn)
{
    // The positions follow the column order checked above: 0 is the id, 1 the name, 2 the
    // description, 3 and 4 the two pictures, 5 the unit, 6 the optional third picture.
    const std::vector<Row> rows = db.rows("select * from exercise");
    EXPECT_GE(rows.size(), 24u);
    QSet<QString> names;
    for (const Row& r : rows) {
        // Columns 1 to 5 are read without a NULL check.
        for (int c = 1; c <= 5; ++c)
            ASSERT_EQ(r[c].typeId(), QMetaType::QString)
                << "exercise " << r[0].toLongLong() << " column " << c;
        const QString name = r[1].toString();
        EXPECT_FALSE(name.trimmed().isEmpty()) << "exercise " << r[0].toLongLong();
        names.insert(name);
        // Instructions of a few full sentences, not a placeholder.
        EXPECT_GE(r[2].toString().count(QLatin1Char('.')), 3) << qPrintable(name);
    }
    // The set drops repeats, so its size matches the row count only when no two names are equal.
    EXPECT_EQ(names.size(), int(rows.size())) << "exercise names repeat";
}

TEST_F(ExerciseContent, OnlyExerciseZeroIsCountedInSeconds)
{
    for (const Row& r : db.rows("select exercise_id, unit from exercise")) {
        const bool held = r[0].toLongLong() == 0;
        EXPECT_EQ(r[1].toString(), held ? QStringLiteral("seconds") : QStringLiteral("reps"))
            << "exercise " << r[0].toLongLong();
    }
    // Without this line a table lacking exercise 0 would pass, because the loop would find "reps"
    // everywhere and be content.
    EXPECT_EQ(db.rows("select * from exercise where exercise_id=0").size(), 1u);
}

TEST_F(ExerciseContent, SessionsRunOneToThirtyInTableOrderWithSixKnownExercises)
{
    const QSet<qlonglong> ids = db.exerciseIds();
    for (const char* sql : {"select * from session", "select * from sessionf"}) {
        SCOPED_TRACE(sql);
        const std::vector<Row> rows = db.rows(sql);
        ASSERT_EQ(rows.size(), 30u);
        // The statement has no ORDER BY on purpose of the check: the rows have to come out of the
        // table as sessions 1, 2 and so on, with row 0 holding session 1 and row 29 session 30.
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            EXPECT_EQ(r[0].toLongLong(), qlonglong(i + 1)) << "row " << i;
            QSet<qlonglong> inSession;
            for (int c = 1; c <= 6; ++c) {
                EXPECT_EQ(r[c].typeId(), QMetaType::LongLong) << "session " << i + 1 << " column " << c;
                EXPECT_TRUE(ids.contains(r[c].toLongLong()))
                    << "session " << i + 1 << " names exercise " << r[c].toLongLong();
                inSession.insert(r[c].toLongLong());
            }
            // Six ids with one of them repeated leave only five in the set.
            EXPECT_EQ(inSession.size(), 6) << "session " << i + 1 << " repeats an exercise";
            // The popup number has to be an integer even when there is nothing to show; 0 stands
            // for no popup and NULL is not accepted.
            EXPECT_EQ(r[7].typeId(), QMetaType::LongLong) << "session " << i + 1 << " popup";
        }
    }
}

TEST_F(ExerciseContent, CataloguesListEveryExerciseOnceAndNothingElse)
{
    const QSet<qlonglong> ids = db.exerciseIds();
    for (const char* sql : {"select id, Locked, Icon from List", "select id, Locked, Icon from ListF"}) {
        SCOPED_TRACE(sql);
        QSet<qlonglong> listed;
        for (const Row& r : db.rows(sql)) {
            EXPECT_TRUE(ids.contains(r[0].toLongLong())) << "lists unknown exercise " << r[0].toLongLong();
            listed.insert(r[0].toLongLong());
        }
        // Comparing the sets finds exercises that the catalogue leaves out; the check in the loop
        // names the ids it should not list.
        EXPECT_EQ(listed, ids);
    }
}

TEST_F(ExerciseContent, EveryPictureAndIconIsAPngOfTheBundle)
{
    for (const Row& r : db.rows("select * from exercise")) {
        // Both animation pictures are required; the further picture is optional.
        for (int c : {3, 4, 6}) {
            const QString name = r[c].toString().trimmed();
            if (c == 6 && name.isEmpty())
                continue;
            EXPECT_TRUE(isLoadablePng(name))
                << "exercise " << r[0].toLongLong() << " picture \"" << qPrintable(name) << "\"";
        }
        // The two animation pictures must be different files, for held exercises as well as for
        // moves.
        EXPECT_NE(r[3].toString().trimmed(), r[4].toString().trimmed()) << "exercise " << r[0].toLongLong();
    }
    for (const char* sql : {"select Icon from List", "select Icon from ListF"})
        for (const Row& r : db.rows(sql))
            EXPECT_TRUE(isLoadablePng(r[0].toString().trimmed()))
                << sql << ": \"" << qPrintable(r[0].toString()) << "\"";
}

TEST_F(ExerciseContent, NoExerciseIsInMoreThanAThirdOfAPlansSessions)
{
    for (const char* sql : {"select * from session", "select * from sessionf"}) {
        SCOPED_TRACE(sql);
        const std::vector<Row> rows = db.rows(sql);
        ASSERT_FALSE(rows.empty());
        QHash<qlonglong, int> sessionsWith;
        for (const Row& r : rows) {
            // Collecting the ids in a set first makes an exercise count once per session, however
            // many of the six columns name it.
            QSet<qlonglong> inSession;
            for (int c = 1; c <= 6; ++c)
                inSession.insert(r[c].toLongLong());
            for (qlonglong id : inSession)
                ++sessionsWith[id];
        }
        // Multiplying by three avoids the rounding of an integer division: with 30 sessions, 10
        // uses pass (30 <= 30) and 11 fail (33 > 30).
        for (auto it = sessionsWith.cbegin(); it != sessionsWith.cend(); ++it)
            EXPECT_LE(it.value() * 3, int(rows.size()))
                << "exercise " << it.key() << " is in " << it.value() << " of " << rows.size() << " sessions";
    }
}

// What an exercise picture shows at each pixel, as a viewer tells it apart: nothing (background,
// mat, the faint motion hint), the light body, the dim far limbs, the accent or the dim accent.
enum class Ink : char { None, Light, Dim, Accent, AccentDim };

// Gives one entry per pixel, row by row, so that two pictures of the same size can be compared
// index by index. A missing or unreadable picture gives an empty vector.
std::vector<Ink> inksOf(const QString& pictureName)
{
    const QImage image = QImage(imageFile(pictureName), "PNG").convertToFormat(QImage::Format_RGB32);
    std::vector<Ink> inks;
    if (image.isNull())
        return inks;
    struct Sample
    {
        Ink ink;
        int r, g, b;
    };
    static const Sample palette[] = {{Ink::Light, 0xEC, 0xEC, 0xF2},
                                     {Ink::Dim, 0x7E, 0x7E, 0x8C},
                                     {Ink::Accent, 0xF5, 0xC5, 0x18},
                                     {Ink::AccentDim, 0xA8, 0x87, 0x1A}};
    inks.reserve(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The background, the mat and the faint hint of the other picture stay dark.
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) <= 0x70) {
                inks.push_back(Ink::None);
                continue;
            }
            const Sample* nearest = nullptr;
            int best = 0;
            // The smallest squared distance wins, which sorts blended shades to one ink. A pixel
            // of (192, 192, 200) is 5636 away from Light and 12312 from Dim, with both accents
            // beyond 30000, so it counts as Light.
            for (const Sample& s : palette) {
                const int d = (qRed(c) - s.r) * (qRed(c) - s.r) + (qGreen(c) - s.g) * (qGreen(c) - s.g) +
                              (qBlue(c) - s.b) * (qBlue(c) - s.b);
                if (!nearest || d < best) {
                    nearest = &s;
                    best = d;
                }
            }
            inks.push_back(nearest->ink);
        }
    return inks;
}

// Of the pixels where either picture draws the figure: the share where only one draws it, and
// the share where the two differ in any way (shape or ink).
struct PictureDifference
{
    // Both shares start at 1, wholly different, which is also the answer for pictures that cannot
    // be compared or that show no figure. A move would pass with that value, so the caller has to
    // rule out empty or unequal pictures first.
    double shape = 1;
    double ink = 1;
};

PictureDifference differenceOf(const std::vector<Ink>& a, const std::vector<Ink>& b)
{
    if (a.empty() || a.size() != b.size())
        return {};
    int figure = 0, shape = 0, ink = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == Ink::None && b[i] == Ink::None)
            continue;
        ++figure;
        // A pixel drawn in only one picture raises both counts, so ink is never smaller than
        // shape. With 100 figure pixels, 10 drawn in one picture only and 15 drawn in both but in
        // different inks, shape is 0.10 and ink 0.25.
        shape += (a[i] == Ink::None) != (b[i] == Ink::None);
        ink += a[i] != b[i];
    }
    return figure ? PictureDifference{double(shape) / figure, double(ink) / figure} : PictureDifference{};
}

TEST_F(ExerciseContent, HoldsShowOnePositionAndMovesTwoPictures)
{
    for (const Row& r : db.rows("select exercise_id, name, image1, image2, unit from exercise")) {
        const QString name = r[1].toString();
        SCOPED_TRACE(name.toStdString());
        const std::vector<Ink> first = inksOf(r[2].toString().trimmed());
        const std::vector<Ink> second = inksOf(r[3].toString().trimmed());
        // These checks must come before differenceOf, whose answer for missing or unequal pictures
        // would let a move pass.
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(first.size(), second.size()) << "the two pictures differ in size";
        const PictureDifference d = differenceOf(first, second);
        if (r[4].toString() == QLatin1String("seconds")) {
            // A hold alternating two positions would tell the user to move; its second picture
            // may only mark the braced muscles in another ink.
            EXPECT_LT(d.shape, 0.005) << "a hold's pictures show two positions";
        } else {
            // A move copied into both pictures would stand still in the player's animation.
            EXPECT_GT(d.ink, 0.2) << "the two pictures are nearly one (" << d.ink << ")";
        }
    }
}

TEST_F(ExerciseContent, EveryPopupNumberOfASessionHasAPopupRecord)
{
    QSet<qlonglong> records;
    for (const QVariant& record : readPlist(QStringLiteral("Popup.plist")).toList())
        records.insert(record.toMap().value(QStringLiteral("Id")).toLongLong());
    ASSERT_FALSE(records.isEmpty()) << "Popup.plist has no records";

    for (const char* sql :
         {"select session_id, popup from session", "select session_id, popup from sessionf"}) {
        int shown = 0;
        for (const Row& r : db.rows(sql)) {
            const qlonglong popup = r[1].toLongLong();
            if (popup == 0)
                continue;
            ++shown;
            EXPECT_TRUE(records.contains(popup))
                << sql << ": session " << r[0].toLongLong() << " names popup " << popup;
        }
        // With no popup number above 0 the loop would have checked nothing, and the test would
        // pass without meaning.
        EXPECT_GT(shown, 0) << sql << ": no session shows a popup";
    }
}

// ---- the other resources that the screens name

TEST(BundleResources, EveryImageTheScreensNameIsALoadablePng)
{
    // Names stand here with or without ".png", and imageFile accepts both. The list is kept by
    // hand, so an image added to a screen needs a line here to be checked.
    const QStringList names = {
        QStringLiteral("Home Logo.png"),
        QStringLiteral("Play"),
        QStringLiteral("Stop"),
        QStringLiteral("Male_Selected"),
        QStringLiteral("Male_UnSelected"),
        QStringLiteral("Female_Selected"),
        QStringLiteral("Female_UnSelected"),
        QStringLiteral("Gender.png"),
        QStringLiteral("sessions.png"),
        QStringLiteral("reminders.png"),
        QStringLiteral("level.png"),
        QStringLiteral("music.png"),
        QStringLiteral("GeneralInfo.png"),
        QStringLiteral("ExerciseList.png"),
        QStringLiteral("Feedback.png"),
        QStringLiteral("Miscellaneous.png"),
        QStringLiteral("ImageError.png"),
        QStringLiteral("buttonbg"),
    };
    for (const QString& name : names)
        EXPECT_TRUE(isLoadablePng(name)) << qPrintable(name);
}

TEST(BundleResources, PopupRecordsNameExistingImagesAndMailBodies)
{
    const QVariantList records = readPlist(QStringLiteral("Popup.plist")).toList();
    ASSERT_FALSE(records.isEmpty());
    QSet<qlonglong> ids;
    bool link = false, htmlMail = false;
    for (const QVariant& v : records) {
        const QVariantMap r = v.toMap();
        const qlonglong id = r.value(QStringLiteral("Id")).toLongLong();
        // Sessions use 0 for no popup, so no record may have it. A record without an Id reads as 0
        // and fails here as well.
        EXPECT_GT(id, 0);
        EXPECT_FALSE(ids.contains(id)) << "popup " << id << " given twice";
        ids.insert(id);
        // A key the record lacks gives an invalid QVariant and so an empty string; missing and
        // blank texts fail alike.
        for (const char* key : {"Title", "Description", "ButtonYesText", "ButtonNoText", "Action"})
            EXPECT_FALSE(r.value(QLatin1String(key)).toString().isEmpty())
                << "popup " << id << " lacks " << key;
        if (r.contains(QStringLiteral("Image"))) {
            EXPECT_TRUE(isLoadablePng(r.value(QStringLiteral("Image")).toString())) << "popup " << id;
        }
        const QString action = r.value(QStringLiteral("Action")).toString();
        if (action == QLatin1String("email")) {
            const QString html = r.value(QStringLiteral("EmailHtmlBody")).toString();
            // The HTML body is optional for an e-mail popup, but a named file must exist in the
            // bundle. Any action other than "email" is treated as a link and needs an https
            // address.
            if (!html.isEmpty()) {
                QFile body(bundlePath(html));
                ASSERT_TRUE(body.open(QIODevice::ReadOnly)) << "popup " << id << ": " << qPrintable(html);
                EXPECT_TRUE(body.readAll().contains("<html")) << qPrintable(html);
                htmlMail = true;
            }
        } else {
            EXPECT_TRUE(r.value(QStringLiteral("Link")).toString().startsWith(QLatin1String("https://")))
                << "popup " << id;
            link = true;
        }
    }
    EXPECT_TRUE(link) << "no link popup";
    EXPECT_TRUE(htmlMail) << "no e-mail popup with an HTML body";
}

TEST(BundleResources, OtherAppsGroupsAndAppsAreCompleteWithImages)
{
    const QVariantList groups = readPlist(QStringLiteral("OtherApps.plist")).toList();
    ASSERT_GE(groups.size(), 2);
    for (const QVariant& g : groups) {
        const QVariantMap group = g.toMap();
        const QString groupName = group.value(QStringLiteral("GroupName")).toString();
        EXPECT_FALSE(groupName.isEmpty());
        EXPECT_TRUE(isLoadablePng(group.value(QStringLiteral("GroupImage")).toString()))
            << qPrintable(groupName);
        // A missing or misspelt GroupItems key gives an empty list, which the next check reports;
        // the inner loop alone would pass over it in silence.
        const QVariantList apps = group.value(QStringLiteral("GroupItems")).toList();
        EXPECT_FALSE(apps.isEmpty()) << qPrintable(groupName);
        for (const QVariant& a : apps) {
            const QVariantMap app = a.toMap();
            const QString appName = app.value(QStringLiteral("AppName")).toString();
            for (const char* key : {"AppName", "Text1", "Text2", "Text3", "AppLink"})
                EXPECT_FALSE(app.value(QLatin1String(key)).toString().isEmpty())
                    << qPrintable(appName) << " lacks " << key;
            EXPECT_TRUE(isLoadablePng(app.value(QStringLiteral("AppIcon")).toString()))
                << qPrintable(appName);
            EXPECT_TRUE(isLoadablePng(app.value(QStringLiteral("Background")).toString()))
                << qPrintable(appName);
        }
    }
}

TEST(BundleResources, NamedColoursAndInfoValuesArePresent)
{
    const QVariantMap colours = readPlist(QStringLiteral("Colors.plist")).toMap();
    for (const char* name :
         {"Yellow", "YellowLight", "White", "DarkText", "Background", "Panel", "TextSecondary"}) {
        const QString value = colours.value(QLatin1String(name)).toString();
        // Seven characters starting with '#' is the form "#RRGGBB". A name missing from the plist
        // reads as an empty string and fails on its length.
        EXPECT_TRUE(value.size() == 7 && value.startsWith(QLatin1Char('#')))
            << name << " = " << qPrintable(value);
    }
    const QVariantMap info = readPlist(QStringLiteral("Info.plist")).toMap();
    EXPECT_EQ(info.value(QStringLiteral("CFBundleIdentifier")).toString(),
              QStringLiteral("org.midline.Midline"));
    EXPECT_FALSE(info.value(QStringLiteral("CFBundleShortVersionString")).toString().isEmpty());
    EXPECT_FALSE(info.value(QStringLiteral("CFBundleVersion")).toString().isEmpty());
    EXPECT_TRUE(info.value(QStringLiteral("MidlineFeedbackMailbox")).toString().contains(QLatin1Char('@')));
}

// The player's sound effects: 16-bit mono PCM, short enough not to overlap the next cue.
struct SoundCase
{
    const char* file;
    double minSeconds;
    double maxSeconds;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SoundCase.
// Failures then show the file's name instead of the struct's raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.file;
}

class BundleSounds : public ::testing::TestWithParam<SoundCase>
{
};

TEST_P(BundleSounds, IsShortMonoPcm)
{
    QFile file(bundlePath(QLatin1String(GetParam().file)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header reads below rely on these 44 bytes being there.
    ASSERT_GE(bytes.size(), 44);
    QDataStream in(bytes);
    // WAV fields are stored low byte first, while QDataStream reads high byte first unless told
    // otherwise.
    in.setByteOrder(QDataStream::LittleEndian);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(bytes.mid(8, 4), "WAVE");
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0, dataBytes = 0;
    // In the plain 44-byte header the format is at byte 20, the channels at 22 and the rate at 24.
    // Skipping the byte rate and block size leads to the bits at 34, and skipping the "data" tag
    // to the length at 40.
    in.skipRawData(20);
    in >> format >> channels >> rate;
    in.skipRawData(6);
    in >> bits;
    in.skipRawData(4);
    in >> dataBytes;
    EXPECT_EQ(format, 1);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16);
    // Header and samples must make up the whole file, with no further chunks; samplesOf cuts off a
    // fixed 44 bytes and relies on it.
    EXPECT_EQ(qint64(dataBytes) + 44, bytes.size());
    // A mono 16-bit sample takes two bytes, so 44100 data bytes at 44100 samples a second last 0.5
    // s.
    const double seconds = dataBytes / 2.0 / rate;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

// The samples after the 44-byte header the test above checks, in -1..1.
std::vector<double> samplesOf(const char* name)
{
    QFile file(bundlePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll().mid(44);
    std::vector<double> samples;
    // The low byte comes first, and the cast to qint16 restores the sign: bytes 00 C0 make 0xC000,
    // which is -16384 and so -0.5. An odd byte at the end is ignored.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        samples.push_back(qint16(quint8(data[i]) | quint8(data[i + 1]) << 8) / 32768.0);
    return samples;
}

// A range running past the end is still divided by its full count, so the missing samples weigh as
// silence. A count of 0 gives 0 instead of a division by zero.
double rmsOf(const std::vector<double>& x, size_t first, size_t count)
{
    double sum = 0;
    for (size_t i = first; i < first + count && i < x.size(); ++i)
        sum += x[i] * x[i];
    return count ? std::sqrt(sum / count) : 0;
}

double decibels(double v)
{
    // The floor keeps digital silence at -180 dB; the logarithm of 0 would be minus infinity and
    // spoil the differences taken from it.
    return 20 * std::log10(std::max(v, 1e-9));
}

// The loudest 5 ms of a signal, as RMS.
double loudestMoment(const std::vector<double>& x)
{
    // 220 samples at 44100 a second are just under 5 ms. Windows advance by half their length, so
    // a short burst on the border of one falls inside the next. A signal shorter than one window
    // gives 0.
    const size_t window = 220;
    double loudest = 0;
    for (size_t i = 0; i + window <= x.size(); i += window / 2)
        loudest = std::max(loudest, rmsOf(x, i, window));
    return loudest;
}

// Two passes of a 10 kHz high-pass (biquad, Butterworth Q): what is left of soft tones below
// 4 kHz is faint, while a hard edge (a tone starting or stopping at full strength) leaves a burst.
std::vector<double> highPassed(std::vector<double> x)
{
    const double pi = 3.14159265358979323846;
    const double w = 2 * pi * 10000 / 44100.0, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    // The coefficients are already divided by a0, so the loop needs no division. b0, b1 and b2 add
    // up to zero, which means a constant level is removed completely.
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass starts with cleared memory, as if silence came before the first sample.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            // The input has to be saved before v is overwritten with the output, since the next
            // two samples still need it.
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return x;
}

TEST_P(BundleSounds, FadesInAndOutWithoutAClick)
{
    const std::vector<double> samples = samplesOf(GetParam().file);
    ASSERT_GT(samples.size(), 1000u);
    // At full scale 32768 this allows a first or last sample of at most 32 either way.
    EXPECT_LT(std::abs(samples.front()), 0.001);
    EXPECT_LT(std::abs(samples.back()), 0.001);
    // The player starts and stops the sound in silence: pad it so its edges count too.
    std::vector<double> padded(441, 0.0);
    // The 441 zeros on each side are 10 ms, longer than a measuring window, so a sound's very
    // first and last samples are fully covered.
    padded.insert(padded.end(), samples.begin(), samples.end());
    padded.resize(padded.size() + 441, 0.0);
    // Subtracting decibels compares the burst with the sound's own loudest moment, so the file's
    // volume does not matter. A peak of 0.5 (-6 dB) with 0.0004 (-68 dB) left after the filter
    // gives -62 and passes.
    const double clicks = decibels(loudestMoment(highPassed(padded))) - decibels(loudestMoment(padded));
    EXPECT_LT(clicks, -60.0) << "high-frequency bursts at the tones' edges";
}

TEST(BundleSoundLevels, StartAndDingAreEquallyLoud)
{
    const std::vector<double> start = samplesOf("start.wav");
    const std::vector<double> ding = samplesOf("Ding.wav");
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(ding.empty());
    const double startDb = decibels(rmsOf(start, 0, start.size()));
    const double dingDb = decibels(rmsOf(ding, 0, ding.size()));
    // The level is taken over the whole file, fades included. 3 dB is a factor of about 1.4 in
    // amplitude.
    EXPECT_LE(std::abs(startDb - dingDb), 3.0) << "start " << startDb << " dB, Ding " << dingDb << " dB RMS";
    // Loud enough to hear over music, with room below full scale.
    for (double db : {startDb, dingDb}) {
        // These limits correspond to an RMS between about 0.05 and 0.25 of full scale.
        EXPECT_GT(db, -26.0);
        EXPECT_LT(db, -12.0);
    }
}

// Both BundleSounds tests run for each file, with the shortest and longest length allowed in
// seconds.
INSTANTIATE_TEST_SUITE_P(
    StartAndDing, BundleSounds,
    ::testing::Values(SoundCase{"start.wav", 0.3, 0.8}, SoundCase{"Ding.wav", 0.8, 1.6}),
    [](const ::testing::TestParamInfo<SoundCase>& info) {
        // Test names may not contain a dot, so the name is cut before it: "start.wav" becomes
        // "start".
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

} // namespace
