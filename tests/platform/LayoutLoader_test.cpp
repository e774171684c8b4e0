#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutLoader.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "tests/platform/LayoutFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// An app class, as the screens register theirs.
class TestCard : public QWidget
{
    Q_OBJECT
  public:
    explicit TestCard(QWidget* parent = nullptr) : QWidget(parent) {}
};

class TestCardDetail : public TestCard
{
    Q_OBJECT
  public:
    explicit TestCardDetail(QWidget* parent = nullptr) : TestCard(parent) {}
};

namespace {
using namespace LayoutFiles;

class LayoutLoaderTest : public TestEnvironment
{
  protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        root = useEmptyBundle(home());
        LayoutLoader::registerClass<TestCard>(QStringLiteral("TestCard"));
        LayoutLoader::registerClass<TestCardDetail>(QStringLiteral("TestCardDetail"));
    }
    QString root;
};

TEST_F(LayoutLoaderTest, MakesOurClassesAndKeepsNamesAndProperties)
{
    write(
        root, QStringLiteral("Screen"),
        widget(QStringLiteral("QWidget"), QStringLiteral("screen"),
               rect(0, 0, 390, 844) +
                   widget(QStringLiteral("Label"), QStringLiteral("m_ctrlLblTitle"),
                          rect(10, 10, 200, 30) +
                              stringProperty(QStringLiteral("text"), QStringLiteral("Hello"), false)) +
                   widget(QStringLiteral("Button"), QStringLiteral("start_o"),
                          rect(10, 50, 100, 44) +
                              stringProperty(QStringLiteral("action"), QStringLiteral("start_a"))) +
                   widget(QStringLiteral("TableView"), QStringLiteral("m_ctrlTable"),
                          rect(0, 100, 390, 400) +
                              stringProperty(QStringLiteral("delegate"), QStringLiteral("owner"))) +
                   widget(QStringLiteral("TestCardDetail"), QStringLiteral("card"), rect(0, 500, 390, 100)) +
                   widget(QStringLiteral("QFrame"), QStringLiteral("plainQt"))));

    std::unique_ptr<QWidget> screen(LayoutLoader::load(QStringLiteral("Screen")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("screen"));
    EXPECT_EQ(screen->size(), QSize(390, 844));

    auto* title = screen->findChild<Label*>(QStringLiteral("m_ctrlLblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Hello"));
    EXPECT_EQ(title->geometry(), QRect(10, 10, 200, 30));
    auto* start = screen->findChild<Button*>(QStringLiteral("start_o"));
    ASSERT_NE(start, nullptr);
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
    write(root, QStringLiteral("Pages"),
          widget(QStringLiteral("ScrollView"), QStringLiteral("m_ctrlScroll"),
                 rect(0, 0, 300, 200) +
                     widget(QStringLiteral("Label"), QStringLiteral("page1"), rect(0, 0, 300, 200)) +
                     widget(QStringLiteral("Label"), QStringLiteral("page2"),
                            rect(300, 0, 300, 200) +
                                QStringLiteral("<property name=\"visible\"><bool>false</bool></property>"))));
    std::unique_ptr<QWidget> loaded(LayoutLoader::load(QStringLiteral("Pages")));
    auto* scroll = qobject_cast<ScrollView*>(loaded.get());
    ASSERT_NE(scroll, nullptr);
    auto* page1 = scroll->findChild<QWidget*>(QStringLiteral("page1"));
    auto* page2 = scroll->findChild<QWidget*>(QStringLiteral("page2"));
    ASSERT_NE(page1, nullptr);
    ASSERT_NE(page2, nullptr);
    EXPECT_EQ(page1->parentWidget(), scroll->contentView());
    EXPECT_EQ(page2->parentWidget(), scroll->contentView());
    EXPECT_EQ(page2->geometry(), QRect(300, 0, 300, 200));
    scroll->show();
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(page2->isVisible()); // hidden in the file, hidden still
}

TEST_F(LayoutLoaderTest, MissingBrokenAndUnknownGiveOneLogLineEach)
{
    writeRaw(root, QStringLiteral("Broken"), QByteArray("<ui version=\"4.0\"><widget class=\"QWidget\""));
    write(root, QStringLiteral("Odd"),
          widget(QStringLiteral("QWidget"), QStringLiteral("odd"),
                 widget(QStringLiteral("NoSuchView"), QStringLiteral("x"))));
    Log::Capture log;
    EXPECT_EQ(LayoutLoader::load(QStringLiteral("Absent")), nullptr);
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().value(0).contains(QStringLiteral("Absent")));

    EXPECT_EQ(LayoutLoader::load(QStringLiteral("Broken")), nullptr);
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().value(1).contains(QStringLiteral("Broken")));

    std::unique_ptr<QWidget> odd(LayoutLoader::load(QStringLiteral("Odd")));
    ASSERT_NE(odd, nullptr); // one unknown class does not cost the screen
    EXPECT_NE(odd->findChild<QWidget*>(QStringLiteral("x")), nullptr);
    EXPECT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.lines().value(2).contains(QStringLiteral("NoSuchView")));
}

TEST_F(LayoutLoaderTest, TopLevelObjectsComeInFileOrderAndTheFirstOfAClassWins)
{
    write(root, QStringLiteral("Popup"),
          widget(QStringLiteral("QWidget"), QStringLiteral("toplevel"),
                 widget(QStringLiteral("Label"), QStringLiteral("note")) +
                     widget(QStringLiteral("TestCard"), QStringLiteral("first")) +
                     widget(QStringLiteral("TestCard"), QStringLiteral("second"))));
    const QList<QWidget*> objects = LayoutLoader::loadTopLevel(QStringLiteral("Popup"));
    ASSERT_EQ(objects.size(), 3);
    QStringList names;
    for (QWidget* w : objects) {
        names << w->objectName();
        EXPECT_EQ(w->parentWidget(), nullptr);
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("note"), QStringLiteral("first"), QStringLiteral("second")}));

    QWidget* chosen = nullptr;
    for (QWidget* w : objects) {
        if (!chosen && LayoutLoader::inherits(w, QStringLiteral("TestCard")))
            chosen = w;
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->objectName(), QStringLiteral("first"));
    qDeleteAll(objects);

    // A file whose root is the object itself gives just that.
    write(root, QStringLiteral("Single"), widget(QStringLiteral("TestCard"), QStringLiteral("toplevel")));
    const QList<QWidget*> single = LayoutLoader::loadTopLevel(QStringLiteral("Single"));
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(LayoutLoader::inherits(single.first(), QStringLiteral("TestCard")));
    qDeleteAll(single);
    EXPECT_TRUE(LayoutLoader::loadTopLevel(QStringLiteral("Absent")).isEmpty());
}

} // namespace

#include "LayoutLoader_test.moc"
