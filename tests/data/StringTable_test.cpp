/*
 * Checks the English string table against what the screens need from it. readTable() parses the
 * translation file into a Table, find() looks up a message by id, and placeholderKinds() reduces a
 * text to the kinds of arguments it takes. The tests compare these with the key lists kept here,
 * so a new text with placeholders, a new link or a new page text needs its key added to the
 * matching list. Each test parses the file afresh and stops at once if reading failed.
 */
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The English table is the one every screen falls back to, so it is checked on its own:
// a missing translation would show a raw key, a wrong placeholder a garbled text.

namespace {

// One message element of the file. The texts are kept as read, so the tests decide what to trim.
struct Message
{
    QString id;
    QString source;
    QString translation;
    // The type attribute of the translation element; it is empty when the attribute is absent,
    // which is what a finished text has.
    QString type;
    // Tells a message without a translation element from one whose translation is empty, as both
    // leave the text empty.
    bool hasTranslation = false;
};

// The parsed file, with messages in file order and duplicates kept so that a test can report them.
// An error text means the rest may be empty or cut short, so it has to be checked first.
struct Table
{
    QString error;
    QString version;
    QString language;
    QString sourceLanguage;
    QStringList contexts;
    std::vector<Message> messages;
};

// Walks through the XML once, collecting the children of a message in `current` and adding it to
// the table at the closing tag. Failure to open the file and malformed XML are both reported
// through the error field instead of failing here.
Table readTable()
{
    Table table;
    QFile file(QStringLiteral(MIDLINE_TEST_SOURCE_DIR "/resources/strings/midline_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        table.error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return table;
    }
    QXmlStreamReader xml(&file);
    Message current;
    // Keeps a name element inside a message from being taken for a context, and a source or
    // translation outside one from being stored.
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // readElementText() reads past the closing tag of its own element, so the end of a message
        // still arrives here as a separate event.
        if (xml.isEndElement() && xml.name() == u"message") {
            table.messages.push_back(current);
            inMessage = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            table.version = xml.attributes().value(QLatin1String("version")).toString();
            table.language = xml.attributes().value(QLatin1String("language")).toString();
            table.sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
        } else if (name == u"name" && !inMessage) {
            table.contexts << xml.readElementText();
        } else if (name == u"message") {
            // Starting from a blank message matters: otherwise one without a translation would
            // keep the text and flag of the message before it.
            current = Message{};
            current.id = xml.attributes().value(QLatin1String("id")).toString();
            inMessage = true;
        } else if (name == u"source" && inMessage) {
            current.source = xml.readElementText();
        } else if (name == u"translation" && inMessage) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            // The attributes have to be read before this call, which moves the reader on to the
            // closing tag. By default it also raises an error if the element has child elements,
            // and that error ends the loop.
            current.translation = xml.readElementText();
            current.hasTranslation = true;
        }
    }
    // The loop also ends on an error, so this is what tells a complete file from a broken one.
    if (xml.hasError())
        table.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return table;
}

// The kinds of argument a text asks for, in order, as the run-time formatter reads them:
// "int" for %d %i %u (any flags and width), "real" for %f and %lf, "text" for %@ and %s.
std::string placeholderKinds(const QString& text)
{
    // "%%" is the first alternative, so the pair is consumed whole and "%%d" asks for no argument.
    // A lone "%" before ")" doesn't match at all. A space is an accepted flag, so an unescaped
    // "100% sure" would be read as "% s" and count as a text argument.
    static const QRegularExpression placeholder(
        QStringLiteral("%(?:%|[-+ 0#]*[0-9]*(?:\\.[0-9]+)?(?:ll|l|h)?([diufs@]))"));
    QStringList kinds;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QString conversion = it.next().captured(1);
        if (conversion.isEmpty())
            continue; // "%%" is a literal percent sign
        if (conversion == u"f")
            kinds << QStringLiteral("real");
        else if (conversion == u"@" || conversion == u"s")
            kinds << QStringLiteral("text");
        else
            kinds << QStringLiteral("int");
    }
    return kinds.join(QLatin1Char(' ')).toStdString();
}

// Kinds are written as placeholderKinds() returns them, separated by single spaces and in the
// order of the arguments.
struct FormatKey
{
    const char* id;
    const char* kinds;
};

// Every key the screens fill with arguments; every other text must take none.
const FormatKey kFormatKeys[] = {
    {"Target: %d %@", "int text"},
    {"Lang_Session_i", "int"},
    {"Lang_Session_Number", "int"},
    {"Lang_TimeLeft_i_Sec", "int"},
    {"Lang_LevelSeconds_i_i", "int int"},
    {"Lang_NextExercise", "text"},
    {"StoreReview_Star_i", "int"},
    {"MediaPicker_Songs_@", "text"},
    {"MediaPicker_SomeOfSongs_@_@", "text text"},
    {"MediaPicker_Picked_@_@", "text text"},
    {"MediaPicker_NoMatch_@", "text"},
};

// Links opened through the desktop; the maintainer points them at the real pages.
const char* const kUrlKeys[] = {
    "Lang_Rate_App_url_IOS11", "Lang_Improve_Url",   "Lang_News_Url",
    "Lang_Misc_Btn1_Url",      "Lang_Misc_Btn2_Url",
};

// Every text the information, tips, feedback, miscellaneous, improve, news and other-apps screens show.
QStringList pageKeys()
{
    QStringList keys{QStringLiteral("Lang_Information"), QStringLiteral("Lang_RateMe"),
                     QStringLiteral("Lang_Tips"),        QStringLiteral("FEEDBACK"),
                     QStringLiteral("RETURN"),           QStringLiteral("Lang_OK"),
                     QStringLiteral("Lang_Yes"),         QStringLiteral("Lang_No")};
    // Builds Lang_Info_Text1 to Lang_Info_Text13; the upper limit has to follow the number of
    // texts on the page.
    for (int i = 1; i <= 13; ++i)
        keys << QStringLiteral("Lang_Info_Text%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        keys << QStringLiteral("Lang_Tips_Text%1").arg(i);
    for (const char* suffix : {"GeneralInfo", "Exercise_List", "Feedback", "Misc"})
        keys << QStringLiteral("Lang_InfoList_") + QString::fromLatin1(suffix);
    keys << QStringLiteral("Lang_CannotSendMail_Alert") << QStringLiteral("Lang_Suggestion_Alert")
         << QStringLiteral("Lang_Suggestions_Subject") << QStringLiteral("Lang_Suggestions_Body")
         << QStringLiteral("Lang_FeedbackText_Email") << QStringLiteral("Lang_FeedbackText_Review")
         << QStringLiteral("Lang_FeedbackBtn_Email") << QStringLiteral("Lang_FeedbackBtn_Review")
         << QStringLiteral("Lang_Misc_Btn1_Text") << QStringLiteral("Lang_Misc_Btn2_Text")
         << QStringLiteral("Lang_Improve_Title") << QStringLiteral("Lang_Improve_Write_Review")
         << QStringLiteral("Lang_News_Title") << QStringLiteral("Lang_News_Open")
         << QStringLiteral("Lang_OtherAppList_Title") << QStringLiteral("Lang_OtherAppList_Desc")
         << QStringLiteral("Lang_OtherAppList_JOIN") << QStringLiteral("Lang_OtherAppView_MoreInfo");
    for (int i = 1; i <= 3; ++i)
        keys << QStringLiteral("Lang_Improve_Info%1").arg(i) << QStringLiteral("Lang_News_Info%1").arg(i);
    return keys;
}

// Returns the first message with this id, or nullptr. The pointer refers into the table's vector,
// so it is valid only while that table lives and its messages aren't changed.
const Message* find(const Table& table, const QString& id)
{
    for (const Message& message : table.messages)
        if (message.id == id)
            return &message;
    return nullptr;
}

} // namespace

// The other tests rely on this reader, so it is tried on known texts first: "%02d:%02d" has to
// give "int int", and an escaped or stray percent sign nothing.
TEST(StringTable, PlaceholderReaderSeesWhatTheFormatterSees)
{
    const struct
    {
        const char* text;
        const char* kinds;
    } cases[] = {
        {"Session %d", "int"},         {"%i sec", "int"},    {"%02d:%02d", "int int"},
        {"Target: %d %@", "int text"}, {"%0.1lf", "real"},   {"%s and %@", "text text"},
        {"100%% sure, (%)", ""},       {"No arguments", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholderKinds(QString::fromUtf8(c.text)), c.kinds) << c.text;
}

TEST(StringTable, IsAnIdBasedEnglishTableWithoutDuplicates)
{
    const Table table = readTable();
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    EXPECT_EQ(table.version, QStringLiteral("2.1"));
    EXPECT_EQ(table.language, QStringLiteral("en"));
    EXPECT_EQ(table.sourceLanguage, QStringLiteral("en"));
    EXPECT_EQ(table.contexts, QStringList{QStringLiteral("Midline")});
    // Without this an empty table would pass, because the loop below would check nothing.
    ASSERT_FALSE(table.messages.empty());

    QSet<QString> seen;
    for (const Message& message : table.messages) {
        const std::string id = message.id.toStdString();
        ASSERT_FALSE(message.id.isEmpty()) << "a message without an id";
        EXPECT_FALSE(seen.contains(message.id)) << "duplicate id " << id;
        seen.insert(message.id);
        // The table is keyed by id, and the source text repeats that id.
        EXPECT_EQ(message.source, message.id) << id;
        EXPECT_TRUE(message.hasTranslation) << id;
        // lrelease leaves out unfinished texts, and qtTrId would then show the key.
        EXPECT_TRUE(message.type.isEmpty()) << id << " is marked " << message.type.toStdString();
        EXPECT_FALSE(message.translation.trimmed().isEmpty()) << id;
    }
}

TEST(StringTable, EveryTextTakesTheArgumentsItsScreenPasses)
{
    const Table table = readTable();
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();

    // Looks for listed keys that the table lacks. The loop below goes through the table's own
    // messages, so it could not notice them.
    for (const FormatKey& key : kFormatKeys)
        EXPECT_NE(find(table, QString::fromUtf8(key.id)), nullptr) << "missing format key " << key.id;

    for (const Message& message : table.messages) {
        // Stays empty for a message that isn't in the list, so a stray placeholder in an ordinary
        // text fails as well.
        std::string expected;
        for (const FormatKey& key : kFormatKeys)
            if (message.id == QString::fromUtf8(key.id))
                expected = key.kinds;
        EXPECT_EQ(placeholderKinds(message.translation), expected) << message.id.toStdString();
    }
}

TEST(StringTable, LinksAreAbsoluteHttpsUrls)
{
    const Table table = readTable();
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();

    for (const char* id : kUrlKeys) {
        const Message* message = find(table, QString::fromUtf8(id));
        // Has to stop the test here, since the message is dereferenced on the next line.
        ASSERT_NE(message, nullptr) << "missing link " << id;
        // Strict mode rejects malformed text that the default mode would try to repair.
        const QUrl url(message->translation.trimmed(), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << id;
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << id;
        // A scheme alone doesn't make a link usable; a relative address or one without a host
        // fails here.
        EXPECT_FALSE(url.host().isEmpty()) << id;
    }
}

TEST(StringTable, ThePagesHaveTheirTexts)
{
    const Table table = readTable();
    ASSERT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    for (const QString& key : pageKeys())
        EXPECT_NE(find(table, key), nullptr) << "missing " << key.toStdString();

    // The information page tells where the data really lives (the bundle id names both folders).
    const Message* data = find(table, QStringLiteral("Lang_Info_Text13"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(
        data->translation.contains(QStringLiteral("~/.local/share/org.midline.Midline/UserData.sql")));
    EXPECT_TRUE(data->translation.contains(QStringLiteral("~/.config/org.midline.Midline/Midline.ini")));
}
