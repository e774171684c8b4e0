/*
 * Checks when the home menu's improve button may be shown, by replaying launches, answers and
 * updates against the stored preferences. Two values carry the state from launch to launch: a
 * status, which is a launch count, "READY" or "OVER", and the app version that status belongs to.
 * doActionWhenAppOpened() moves them forward, and canDisplay() sets them against the version in
 * the bundle's Info.plist. useInfo() swaps that version by pointing the main bundle at a new
 * folder.
 */
#include "data/ImproveDisplayChecker.h"
#include "data/Utility.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

// The tests read and set the checker's state directly through these two keys, so both must match
// the checker's own spelling letter for letter.
const QString kStatus = QStringLiteral("IMPROVE_APP_STATUS");
const QString kVersion = QStringLiteral("IMPROVE_APP_VESRION");

class ImproveDisplayCheckerTest : public TestEnvironment
{
protected:
    // A bundle whose information dictionary holds only the given entries (none: no file at all).
    void useInfo(const QString& shortVersion, const QString& build, bool withFile = true)
    {
        // Each call gets a new folder, bundle-1, bundle-2 and so on. In a reused folder the
        // Info.plist of an earlier call would still be there when withFile is false.
        const QString folder = home() + QStringLiteral("/bundle-") + QString::number(++m_bundles);
        QDir().mkpath(folder);
        if (withFile) {
            QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
            // A null string leaves the key out of the dictionary, while an empty one would write
            // the key with an empty value; the cases for missing values pass QString().
            if (!shortVersion.isNull())
                xml += "<key>CFBundleShortVersionString</key><string>" + shortVersion.toUtf8() + "</string>";
            if (!build.isNull())
                xml += "<key>CFBundleVersion</key><string>" + build.toUtf8() + "</string>";
            xml += "</dict></plist>\n";
            QFile file(folder + QStringLiteral("/Info.plist"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(xml);
            file.close();
            TestEnvironment::addToManifest(folder, QStringLiteral("Info.plist"));
        }
        Bundle::main().setRoot(folder);
    }

private:
    int m_bundles = 0;
};

// One step of a user's history with the app, and what the preferences and the home menu's
// improve button show after it.
struct Step
{
    // Only Launch and Answer stand for what a user does in the app. Update changes the bundle
    // alone and leaves the preferences untouched until the next Launch; the other kinds put the
    // preferences into a chosen state.
    enum Kind { Launch, Answer, Update, SetStatus, RemoveStatus, SetVersion } kind;
    const char* value = nullptr;   // Update: "short_build"; SetStatus, SetVersion: the stored text
    // Compared after each step, not just after launches. An empty text stands for a preference
    // that is not set.
    const char* status = nullptr;  // expected "IMPROVE_APP_STATUS" afterwards
    const char* version = nullptr; // expected "IMPROVE_APP_VESRION" afterwards
    bool shows = false;
};

// A named run of steps that starts with both preferences removed and the bundle at version 1.0_1.
struct History
{
    const char* name;
    std::vector<Step> steps;
};

// A launch under the stored version counts "1", "2", "3" and then "READY", where it stays; "OVER"
// stays as well. A launch under another version stores that version and starts again at "1",
// whatever the status was. The button needs "READY" and a matching version, so after the update to
// 1.1_1 it disappears at once, although "READY" under 1.0_1 remains stored until the next launch.
TEST_F(ImproveDisplayCheckerTest, LaunchesAndAnswersDriveTheImproveButton)
{
    using S = Step;
    // Statuses outside the usual set go by their leading number: "7 days" counts as 7 and becomes
    // "8", and "later" counts as 0 and becomes "1". 2147483647 is the largest 32-bit int, and it
    // stays as it is instead of overflowing.
    const History histories[] = {
        {"fresh install: shown from the fourth launch on",
         {{S::Launch, nullptr, "1", "1.0_1", false},
          {S::Launch, nullptr, "2", "1.0_1", false},
          {S::Launch, nullptr, "3", "1.0_1", false},
          {S::Launch, nullptr, "READY", "1.0_1", true},
          {S::Launch, nullptr, "READY", "1.0_1", true}}},
        {"closing the prompt ends it for this version",
         {{S::SetVersion, "1.0_1", "", "1.0_1", false},
          {S::SetStatus, "READY", "READY", "1.0_1", true},
          {S::Answer, nullptr, "OVER", "1.0_1", false},
          {S::Launch, nullptr, "OVER", "1.0_1", false},
          {S::Launch, nullptr, "OVER", "1.0_1", false}}},
        {"a new build number restarts the count",
         {{S::SetVersion, "1.0_1", "", "1.0_1", false},
          {S::SetStatus, "OVER", "OVER", "1.0_1", false},
          {S::Update, "1.0_2", "OVER", "1.0_1", false},
          {S::Launch, nullptr, "1", "1.0_2", false},
          {S::Launch, nullptr, "2", "1.0_2", false},
          {S::Launch, nullptr, "3", "1.0_2", false},
          {S::Launch, nullptr, "READY", "1.0_2", true}}},
        {"a new short version restarts the count",
         {{S::SetVersion, "1.0_1", "", "1.0_1", false},
          {S::SetStatus, "READY", "READY", "1.0_1", true},
          {S::Update, "1.1_1", "READY", "1.0_1", false},
          {S::Launch, nullptr, "1", "1.1_1", false}}},
        {"READY of an older version shows nothing and the count restarts",
         {{S::SetVersion, "0.9_7", "", "0.9_7", false},
          {S::SetStatus, "READY", "READY", "0.9_7", false},
          {S::Launch, nullptr, "1", "1.0_1", false}}},
        {"a removed status starts again at one",
         {{S::Launch, nullptr, "1", "1.0_1", false},
          {S::Launch, nullptr, "2", "1.0_1", false},
          {S::RemoveStatus, nullptr, "", "1.0_1", false},
          {S::Launch, nullptr, "1", "1.0_1", false}}},
        {"a status the count does not know is read as the number it begins with",
         {{S::SetVersion, "1.0_1", "", "1.0_1", false},
          {S::SetStatus, "7 days", "7 days", "1.0_1", false},
          {S::Launch, nullptr, "8", "1.0_1", false},
          {S::SetStatus, "later", "later", "1.0_1", false},
          {S::Launch, nullptr, "1", "1.0_1", false},
          {S::SetStatus, "2147483647", "2147483647", "1.0_1", false},
          {S::Launch, nullptr, "2147483647", "1.0_1", false}}},
        {"answering before the fourth launch keeps the button away",
         {{S::Launch, nullptr, "1", "1.0_1", false},
          {S::Answer, nullptr, "OVER", "1.0_1", false},
          {S::Launch, nullptr, "OVER", "1.0_1", false},
          {S::Launch, nullptr, "OVER", "1.0_1", false},
          {S::Launch, nullptr, "OVER", "1.0_1", false}}},
    };

    for (const History& history : histories) {
        SCOPED_TRACE(history.name);
        // Preferences outlast a history, and an Update step leaves its own bundle in place, so all
        // three are set back before the next one starts.
        Preferences::standard().remove(kStatus);
        Preferences::standard().remove(kVersion);
        useInfo(QStringLiteral("1.0"), QStringLiteral("1"));
        int index = 0;
        for (const Step& step : history.steps) {
            // Counts from 1, so a failure message gives the position of the step within its
            // history.
            SCOPED_TRACE(++index);
            const QString value = QString::fromUtf8(step.value);
            switch (step.kind) {
            case Step::Launch:
                ImproveDisplayChecker::doActionWhenAppOpened();
                break;
            case Step::Answer: // what the prompt's close and review buttons store
                Utility::saveInDefault(kStatus, QStringLiteral("OVER"));
                break;
            case Step::Update:
                // Splits the text at the underscore: "1.0_2" gives the short version "1.0" and the
                // build "2".
                useInfo(value.section(QLatin1Char('_'), 0, 0), value.section(QLatin1Char('_'), 1));
                break;
            case Step::SetStatus:
                Utility::saveInDefault(kStatus, value);
                break;
            case Step::RemoveStatus:
                Preferences::standard().remove(kStatus);
                break;
            case Step::SetVersion:
                Utility::saveInDefault(kVersion, value);
                break;
            }
            EXPECT_EQ(Utility::getFromDefault(kStatus), QString::fromUtf8(step.status));
            EXPECT_EQ(Utility::getFromDefault(kVersion), QString::fromUtf8(step.version));
            EXPECT_EQ(ImproveDisplayChecker::canDisplay(), step.shows);
        }
    }
}

TEST_F(ImproveDisplayCheckerTest, VersionJoinsShortVersionAndBuild)
{
    useInfo(QStringLiteral("2.3"), QStringLiteral("45"));
    EXPECT_EQ(ImproveDisplayChecker::getCurrentVersion(), QStringLiteral("2.3_45"));
    // The real bundle carries both values.
    Bundle::main().setRoot(bundleRoot());
    const QString version = ImproveDisplayChecker::getCurrentVersion();
    // An underscore at either end would mean that the value on that side came back empty.
    EXPECT_FALSE(version.startsWith(QLatin1Char('_'))) << version.toStdString();
    EXPECT_FALSE(version.endsWith(QLatin1Char('_'))) << version.toStdString();
}

TEST_F(ImproveDisplayCheckerTest, MissingVersionValuesStillCountLaunches)
{
    struct Case
    {
        const char* name;
        QString shortVersion;
        QString build;
        bool file;
        const char* version;
    };
    // A missing value leaves its side empty but the underscore remains, so the version text is
    // never empty, not even without a file.
    const Case cases[] = {
        {"no short version", QString(), QStringLiteral("1"), true, "_1"},
        {"no build number", QStringLiteral("1.0"), QString(), true, "1.0_"},
        {"no information file", QString(), QString(), false, "_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::standard().remove(kStatus);
        Preferences::standard().remove(kVersion);
        useInfo(c.shortVersion, c.build, c.file);
        EXPECT_EQ(ImproveDisplayChecker::getCurrentVersion(), QString::fromUtf8(c.version));
        // The first launch finds no stored version and starts at "1". From then on the stored
        // text, even a bare "_", equals the current one, so the count goes on and the fourth
        // launch reaches "READY".
        for (int launch = 1; launch <= 4; ++launch)
            ImproveDisplayChecker::doActionWhenAppOpened();
        EXPECT_EQ(Utility::getFromDefault(kVersion), QString::fromUtf8(c.version));
        EXPECT_EQ(Utility::getFromDefault(kStatus), QStringLiteral("READY"));
        EXPECT_TRUE(ImproveDisplayChecker::canDisplay());
    }
}

} // namespace
