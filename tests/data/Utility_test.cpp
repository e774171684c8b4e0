#include "app/ExercisesAppDelegate.h"
#include "app/ViewClasses.h"
#include "data/Utility.h"
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Preferences.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

class UtilityTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        registerViewClasses();
        privateBundle();
    }

    void writeLayout(const QString& name, const QString& body)
    {
        QFile file(Bundle::main().root() + QStringLiteral("/layouts/") + name + QStringLiteral(".ui"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui version=\"4.0\">%1</ui>").arg(body).toUtf8());
    }
};

TEST_F(UtilityTest, ViewFromXibTakesTheFirstObjectOfTheNamedClass)
{
    writeLayout(QStringLiteral("Label"),
                QStringLiteral("<widget class=\"QWidget\" name=\"toplevel\">"
                               "<widget class=\"Button\" name=\"first\"/>"
                               "<widget class=\"Label\" name=\"second\"/>"
                               "<widget class=\"Label\" name=\"third\"/></widget>"));
    std::unique_ptr<QWidget> view(Utility::getViewFromXib(QStringLiteral("Label")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("second"));
    // A fresh copy every call.
    std::unique_ptr<QWidget> again(Utility::getViewFromXib(QStringLiteral("Label")));
    EXPECT_NE(again.get(), view.get());

    writeLayout(QStringLiteral("NoSuchClass"), QStringLiteral("<widget class=\"Label\" name=\"x\"/>"));
    EXPECT_EQ(Utility::getViewFromXib(QStringLiteral("NoSuchClass")), nullptr);
    EXPECT_EQ(Utility::getViewFromXib(QStringLiteral("MissingFile")), nullptr);
}

TEST_F(UtilityTest, TableCellIsStretchedToTheTableAndReused)
{
    writeLayout(QStringLiteral("WideCell"),
                QStringLiteral("<widget class=\"TableViewCell\" name=\"cell\">"
                               "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>500</width><height>44</height></rect></property>"
                               "<property name=\"reuseIdentifier\"><string>WideCell</string></property></widget>"));
    writeLayout(QStringLiteral("NoCell"), QStringLiteral("<widget class=\"Label\" name=\"x\"/>"));
    TableView table;
    table.resize(320, 480);
    TableViewCell* cell = Utility::getTableCellFromXib(table, QStringLiteral("WideCell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width(), 320);
    EXPECT_EQ(cell->height(), 44);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("WideCell"));
    delete cell;
    EXPECT_EQ(Utility::getTableCellFromXib(table, QStringLiteral("NoCell")), nullptr);
}

// A one-row table whose cell comes from the helper; notes the width the helper hands back.
class OneCellSource : public TableViewDataSource
{
public:
    int numberOfRowsInSection(TableView&, int) override { return 1; }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath&) override
    {
        TableViewCell* cell = Utility::getTableCellFromXib(table, QStringLiteral("WideCell"));
        cells.append(cell);
        widths.append(cell ? cell->width() : -1);
        return cell;
    }
    QList<TableViewCell*> cells;
    QList<int> widths;
};

TEST_F(UtilityTest, AReusedCellIsStretchedAgain)
{
    writeLayout(QStringLiteral("WideCell"),
                QStringLiteral("<widget class=\"TableViewCell\" name=\"cell\">"
                               "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>500</width><height>44</height></rect></property>"
                               "<property name=\"reuseIdentifier\"><string>WideCell</string></property></widget>"));
    OneCellSource source;
    TableView table;
    table.setDataSource(&source);
    table.resize(320, 480);
    table.reloadData();
    table.resize(640, 480); // now wider than the cell in the file
    table.reloadData();     // the visible cell goes back to its pool and is asked for again
    ASSERT_EQ(source.cells.size(), 2);
    EXPECT_EQ(source.cells[1], source.cells[0]);
    EXPECT_EQ(source.widths, (QList<int>{320, 640}));
}

TEST_F(UtilityTest, SeparatorRunsFullWidth)
{
    TableViewCell cell;
    Utility::makeCellSeparatorFullLine(&cell);
    EXPECT_EQ(cell.separatorInset(), QMargins());
    EXPECT_EQ(cell.layoutMargins(), QMargins());
    EXPECT_FALSE(cell.preservesSuperviewLayoutMargins());
    Utility::makeCellSeparatorFullLine(nullptr);
}

TEST_F(UtilityTest, DefaultsAndNews)
{
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("absent")), QStringLiteral(""));
    EXPECT_FALSE(Utility::getFromDefault(QStringLiteral("absent")).isNull());
    EXPECT_TRUE(Utility::canDisplayNews());
    Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QStringLiteral("OVER"));
    EXPECT_FALSE(Utility::canDisplayNews());
    // Written through at once: a fresh store on the same file sees it.
    Preferences::standard().setFile(preferencesFile());
    EXPECT_EQ(Utility::getFromDefault(QStringLiteral("NEWS_APP_STATUS3")), QStringLiteral("OVER"));
}

TEST_F(UtilityTest, NewsShowsUntilAnsweredExactly)
{
    struct Case
    {
        const char* stored; // nullptr: the key is absent
        bool shows;
    };
    const Case cases[] = {{nullptr, true}, {"", true},      {"OVER", false}, {"over", true},
                          {"OVER ", true}, {"READY", true}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        if (c.stored)
            Utility::saveInDefault(QStringLiteral("NEWS_APP_STATUS3"), QString::fromUtf8(c.stored));
        else
            Preferences::standard().remove(QStringLiteral("NEWS_APP_STATUS3"));
        EXPECT_EQ(Utility::canDisplayNews(), c.shows);
    }
}

TEST_F(UtilityTest, TextColumnsAreNeverNull)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* st = nullptr;
    // NULL, plain, broken UTF-8, empty, a real replacement character, one beside broken bytes.
    ASSERT_EQ(sqlite3_prepare_v2(db, "select NULL, 'Crunch', cast(x'C328' as text), '', cast(x'EFBFBD' as text), "
                                     "cast(x'EFBFBDFF' as text)", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 0), QStringLiteral(""));
    EXPECT_FALSE(Utility::Get_SQL_StringField(st, 0).isNull());
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 1), QStringLiteral("Crunch"));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 2), QStringLiteral(""));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 3), QStringLiteral(""));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 4), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(Utility::Get_SQL_StringField(st, 5), QStringLiteral(""));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(UtilityTest, PathsAndAlert)
{
    EXPECT_TRUE(Utility::getUserDataPath().isEmpty());
    auto app = std::make_shared<ExercisesAppDelegate>();
    Application::shared().setDelegateForTesting(app);
    app->setUserDataDBPath(QStringLiteral("/x/UserData.sql"));
    EXPECT_EQ(Utility::getUserDataPath(), QStringLiteral("/x/UserData.sql"));
    EXPECT_EQ(Utility::getResourseDatabasePath(), Bundle::main().root() + QStringLiteral("/Exercise.sql"));
    QFile::remove(Bundle::main().root() + QStringLiteral("/Exercise.sql"));
    EXPECT_TRUE(Utility::getResourseDatabasePath().isEmpty());

    Window window;
    auto screen = std::make_shared<ViewController>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    Utility::displayAlertView(QString(), QStringLiteral("Press Start"), QStringLiteral("OK"), screen.get());
    ASSERT_NE(Alert::current(), nullptr);
    EXPECT_EQ(Alert::current()->message(), QStringLiteral("Press Start"));
    EXPECT_EQ(Alert::current()->buttonTitles(), QStringList{QStringLiteral("OK")});
    Alert::current()->clickButton(0);
    advance(0.5);
    EXPECT_EQ(Alert::current(), nullptr);
}

} // namespace
