/*
 * Loads layouts compiled into the test program and checks the widget trees that come out. The
 * fixture registers the layouts first, then a test loads one by name and looks up its widgets by
 * object name and class. The tests cover classes and properties, the content of a scroll view,
 * unknown names, and files with several top-level objects. Loaded widgets have no parent to delete
 * them, so the tests own them.
 */
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutLoader.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "registerPlatformTestLayouts.h"
#include "tests/platform/TestCard.h"
#include "tests/support/TestEnvironment.h"

#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace {
// The layouts are this folder's layouts/*.ui, compiled into the test program.
class LayoutLoaderTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        registerPlatformTestLayouts();
    }
};

TEST_F(LayoutLoaderTest, MakesOurClassesAndKeepsNamesAndProperties)
{

    // The pointer owns the root, and deleting the root takes its children with it.
    std::unique_ptr<QWidget> screen(LayoutLoader::load(QStringLiteral("Screen")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("screen"));
    EXPECT_EQ(screen->size(), QSize(390, 844));

    // The typed lookup finds the widget just when it really is a Label. A plain QLabel of the same
    // name would give null, so the check below covers the class as well as the name.
    auto* title = screen->findChild<Label*>(QStringLiteral("m_ctrlLblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Hello"));
    EXPECT_EQ(title->geometry(), QRect(10, 10, 200, 30));
    auto* start = screen->findChild<Button*>(QStringLiteral("start_o"));
    ASSERT_NE(start, nullptr);
    // The action is stored as a property under its name and is read back as text, as is the
    // table's delegate further down.
    EXPECT_EQ(start->property("action").toString(), QStringLiteral("start_a"));
    auto* table = screen->findChild<TableView*>(QStringLiteral("m_ctrlTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->property("delegate").toString(), QStringLiteral("owner"));

    auto* card = screen->findChild<QWidget*>(QStringLiteral("card"));
    struct Case
    {
        const QWidget* widget;
        const char* className;
        bool expected;
    };
    // A class name matches the widget's own class or one it derives from, so the card answers to
    // three names. A null widget and an empty name give false. A card that was not found would
    // fail the first three rows, so it needs no check of its own.
    const Case cases[] = {
        {card, "TestCardDetail", true},
        {card, "TestCard", true},
        {card, "QWidget", true},
        {card, "Label", false},
        {title, "Label", true},
        {title, "QLabel", true},
        {start, "Button", true},
        {start, "QAbstractButton", true},
        {table, "TableView", true},
        {nullptr, "QWidget", false},
        {title, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(LayoutLoader::inherits(c.widget, QString::fromLatin1(c.className)), c.expected);
    }
}

TEST_F(LayoutLoaderTest, ScrollViewChildrenLandInItsContent)
{
    std::unique_ptr<QWidget> loaded(LayoutLoader::load(QStringLiteral("Pages")));
    auto* scroll = qobject_cast<ScrollView*>(loaded.get());
    ASSERT_NE(scroll, nullptr);
    auto* page1 = scroll->findChild<QWidget*>(QStringLiteral("page1"));
    auto* page2 = scroll->findChild<QWidget*>(QStringLiteral("page2"));
    ASSERT_NE(page1, nullptr);
    ASSERT_NE(page2, nullptr);
    // Children of a scroll view in the file are moved into its content widget, and their geometry
    // counts from there: page2 begins at x 300, right after a page of that width.
    EXPECT_EQ(page1->parentWidget(), scroll->contentView());
    EXPECT_EQ(page2->parentWidget(), scroll->contentView());
    EXPECT_EQ(page2->geometry(), QRect(300, 0, 300, 200));
    // A child counts as visible only when its ancestors are shown, so without this call page1
    // would be reported hidden too.
    scroll->show();
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(page2->isVisible()); // hidden in the file, hidden still
}

// A broken layout or an unknown class fails the build; an unknown name is one log line.
TEST_F(LayoutLoaderTest, AMissingLayoutGivesOneLogLine)
{
    Log::Capture log;
    EXPECT_FALSE(LayoutLoader::hasLayout(QStringLiteral("Absent")));
    EXPECT_TRUE(LayoutLoader::hasLayout(QStringLiteral("Screen")));
    EXPECT_EQ(LayoutLoader::load(QStringLiteral("Absent")), nullptr);
    // Three calls were made and one line was written, so asking whether a layout exists logs
    // nothing, even for an absent one.
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().value(0).contains(QStringLiteral("Absent")));
}

TEST_F(LayoutLoaderTest, TopLevelObjectsComeInFileOrderAndTheFirstOfAClassWins)
{
    const QList<QWidget*> objects = LayoutLoader::loadTopLevel(QStringLiteral("Popup"));
    ASSERT_EQ(objects.size(), 3);
    QStringList names;
    for (QWidget* w : objects) {
        names << w->objectName();
        EXPECT_EQ(w->parentWidget(), nullptr);
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("note"), QStringLiteral("first"), QStringLiteral("second")}));

    // The note comes first in the file but is not a TestCard, so the search passes over it and
    // stops at the first of the two cards.
    QWidget* chosen = nullptr;
    for (QWidget* w : objects) {
        if (!chosen && LayoutLoader::inherits(w, QStringLiteral("TestCard")))
            chosen = w;
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->objectName(), QStringLiteral("first"));
    // The objects have no parent and belong to the caller, so they are deleted here.
    qDeleteAll(objects);

    // A file whose root is the object itself gives just that.
    const QList<QWidget*> single = LayoutLoader::loadTopLevel(QStringLiteral("Single"));
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(LayoutLoader::inherits(single.first(), QStringLiteral("TestCard")));
    qDeleteAll(single);
    EXPECT_TRUE(LayoutLoader::loadTopLevel(QStringLiteral("Absent")).isEmpty());
}

} // namespace
