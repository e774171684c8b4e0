/*
 * Builds real translation tables with Qt's lrelease in a temporary bundle, then checks which table
 * Strings::load picks and what L returns from it. The default QLocale selects the language, the
 * bundle root says where the tables lie, and the manifest says which of them may be loaded. The
 * tests change one of these three and call load again, since a lookup works on the table loaded
 * last. English stands in for a whole table that is absent or refused, while a single absent key
 * comes back as itself.
 */
#include "platform/Bundle.h"
#include "platform/Strings.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>

namespace {

// String tables compiled from .ts sources in a bundle of the test's own.
class StringsTest : public TestEnvironment
{
protected:
    // The order matters: compile needs both the tool's path and the folders, and the bundle is
    // pointed at the root only once the tables and their manifest entries are there.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
        // A skip here returns from SetUp and leaves out the test body, but TearDown still runs, so
        // TearDown must not rely on the tables.
        if (!QFileInfo(lrelease).isExecutable())
            GTEST_SKIP() << "lrelease is not installed";
        root = home() + QStringLiteral("/tables");
        QDir().mkpath(root + QStringLiteral("/strings"));
        compile(QStringLiteral("en"), {{"RETURN", "Back"}, {"Lang_OK", "OK"}});
        // German lacks Lang_OK on purpose, which shows whether one absent key is looked up in
        // English.
        compile(QStringLiteral("de"), {{"RETURN", "Zurück"}});
        Bundle::main().setRoot(root);
    }
    // The default locale belongs to the whole process. It is put back before the load, because
    // load chooses its table by it.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        Strings::load(); // leaves no table of this test behind
        TestEnvironment::TearDown();
    }
    // Writes a .ts source, compiles it to .qm and enters the result in the manifest. The texts go
    // into the XML unescaped, so entries must not hold characters such as & or <. A failed ASSERT
    // leaves only this helper, not the caller.
    void compile(const QString& lang, const QList<QPair<const char*, const char*>>& entries)
    {
        QByteArray ts =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"" +
            lang.toUtf8() + "\">\n<context><name></name>\n";
        for (const auto& [id, text] : entries)
            ts += QByteArray("<message id=\"") + id + "\"><source>" + id + "</source><translation>" + text +
                  "</translation></message>\n";
        ts += "</context>\n</TS>\n";
        const QString source = root + QStringLiteral("/midline_") + lang + QStringLiteral(".ts");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ts);
        // Closing flushes the source to disk before lrelease, a process of its own, reads it.
        file.close();
        const QString target = root + QStringLiteral("/strings/midline_") + lang + QStringLiteral(".qm");
        // With -idbased the message id becomes the lookup key instead of the source text.
        ASSERT_EQ(QProcess::execute(lrelease, {QStringLiteral("-silent"), QStringLiteral("-idbased"), source,
                                               QStringLiteral("-qm"), target}),
                  0);
        addToManifest(root, QStringLiteral("strings/midline_") + lang + QStringLiteral(".qm"));
    }
    QString lrelease;
    QString root;
};

TEST_F(StringsTest, TheUsersLanguageWithEnglishAsTheFallback)
{
    struct Case
    {
        QLocale locale;
        const char* back;
        const char* ok;
    };
    // Austria must still find the plain de table, and French, which has none, gets the English
    // one.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Austria), "Zurück", "Lang_OK"}, // de has no "Lang_OK"
        {QLocale(QLocale::French, QLocale::France), "Back", "OK"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Back", "OK"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        Strings::load(); // each load replaces the previous table
        EXPECT_EQ(L("RETURN"), QString::fromUtf8(c.back)) << c.locale.name().toStdString();
        EXPECT_EQ(L("Lang_OK"), QString::fromUtf8(c.ok)) << c.locale.name().toStdString();
    }
}

TEST_F(StringsTest, AKeyTheTableLacksComesBackAsTheKey)
{
    QLocale::setDefault(QLocale(QLocale::English));
    Strings::load();
    EXPECT_EQ(L("Lang_Not_There"), QStringLiteral("Lang_Not_There"));
    EXPECT_EQ(L(QStringLiteral("Ünïcode_Key")), QStringLiteral("Ünïcode_Key"));
}

// Qt reads a damaged table out of bounds: one that is not the built one is never loaded.
TEST_F(StringsTest, ATableThatDoesNotMatchTheManifestIsNotLoaded)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QFile table(root + QStringLiteral("/strings/midline_de.qm"));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    QByteArray bytes = table.readAll();
    // XOR with a value other than zero surely changes the byte, and the length stays the same, so
    // a check of the size alone would not notice.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
    // Reading left the position at the end; without the seek the bytes would be appended.
    table.seek(0);
    table.write(bytes);
    table.close();
    // The manifest still describes the table as it was built, so the changed file no longer
    // matches its entry.
    Bundle::main().setRoot(root);
    Strings::load();
    EXPECT_EQ(L("RETURN"), QStringLiteral("Back")); // the English table instead
}

TEST_F(StringsTest, NoTableAtAllLeavesTheKeys)
{
    // This folder is never filled, so even the English fallback is absent.
    Bundle::main().setRoot(home() + QStringLiteral("/empty"));
    Strings::load();
    EXPECT_EQ(L("RETURN"), QStringLiteral("RETURN"));
}

} // namespace
