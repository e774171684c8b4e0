/*
 * Tests the life of a screen: loading its view from a registered layout, binding outlets, wiring
 * actions, data sources and delegates, laying out, appearing and being released. Three small
 * screens share the layout "MenuScreen" but differ in what they declare or implement, so each test
 * sees how the same layout meets a different owner. They record what happens to them in members,
 * while ScreenProbe writes its callbacks to a journal. A view is loaded on first request, so a
 * test has to ask for it before it looks at outlets or wiring.
 */
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/PickerView.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/platform/ScreenProbe.h"
#include "tests/support/TestEnvironment.h"

#include "registerPlatformTestLayouts.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A screen with every kind of wiring a layout asks for.
class MenuScreen : public ViewController,
                   public TableViewDataSource,
                   public TableViewDelegate,
                   public PickerViewDataSource,
                   public PickerViewDelegate,
                   public ScrollViewDelegate
{
public:
    MenuScreen() : ViewController(QStringLiteral("MenuScreen"))
    {
        // Actions come in two forms, with and without the sender. Both are registered in the
        // constructor, so they exist before the view is loaded.
        addAction(QStringLiteral("start_a"), [this](QObject* sender) { senders.append(sender); });
        addAction(QStringLiteral("back"), [this] { ++backs; });
    }
    Label* m_ctrlLblTitle = nullptr;
    Button* start_o = nullptr;
    TableView* m_ctrlTable = nullptr;
    QList<QObject*> senders;
    int backs = 0;
    // Recorded inside viewDidLoad, so a test can tell what was already in place at that moment,
    // not merely afterwards.
    bool outletsAtLoad = false;
    QWidget* parentAtLoad = nullptr;
    QList<int> titleWidths; // the title's width each time the screen was told of a layout

    int numberOfRowsInSection(TableView&, int) override { return 0; }
    TableViewCell* cellForRowAtIndexPath(TableView&, const IndexPath&) override { return nullptr; }
    int numberOfComponentsInPickerView(PickerView&) override { return 1; }
    // The picker test reads this 3 back through the view, which shows that the picker really asks
    // this screen.
    int numberOfRowsInComponent(PickerView&, int) override { return 3; }

protected:
    void bindOutlets() override
    {
        OUTLET(m_ctrlLblTitle);
        OUTLET(start_o);
        OUTLET(m_ctrlTable);
    }
    void viewDidLoad() override
    {
        outletsAtLoad = m_ctrlLblTitle && start_o && m_ctrlTable;
        parentAtLoad = view()->parentWidget();
    }
    // Uses the title without a null check, so outlets must be bound before the first layout
    // callback.
    void viewDidLayoutSubviews() override { titleWidths.append(m_ctrlLblTitle->width()); }
};

// A screen that implements none of the interfaces.
class PlainScreen : public ViewController
{
public:
    // Loads the same layout as MenuScreen, so the layout's requests for a data source and
    // delegates meet an owner that cannot serve them.
    PlainScreen() : ViewController(QStringLiteral("MenuScreen")) {}
};

// Declares one outlet the layout has, one it has as another class and one it lacks.
class OutletScreen : public ViewController
{
public:
    OutletScreen() : ViewController(QStringLiteral("MenuScreen")) {}
    Label* m_ctrlLblTitle = nullptr;
    // In the layout this name belongs to a TableView, so a Button pointer cannot be bound to it.
    Button* m_ctrlOther = nullptr;
    Label* m_ctrlAbsent = nullptr;

protected:
    void bindOutlets() override
    {
        OUTLET(m_ctrlLblTitle);
        OUTLET(m_ctrlOther);
        OUTLET(m_ctrlAbsent);
    }
};

class ViewControllerTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Has to come before a test asks for a view, as screens find their layout by name.
        registerPlatformTestLayouts(); // MenuScreen among them
    }

    // Looks a widget up by class and object name, and gives null if either does not match. It goes
    // through view(), so the first call also loads the screen.
    template <typename T> T* child(ViewController& screen, const char* name)
    {
        return screen.view()->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(ViewControllerTest, LoadsItsLayoutAndBindsOutletsBeforeViewDidLoad)
{
    auto screen = std::make_shared<MenuScreen>();
    EXPECT_FALSE(screen->isViewLoaded());
    QWidget* view = screen->view();
    // Asking for the view is what loads it; creating the screen does not.
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(view->objectName(), QStringLiteral("menu"));
    EXPECT_TRUE(screen->outletsAtLoad);
    EXPECT_EQ(screen->view(), view); // loaded once
}

TEST_F(ViewControllerTest, OutletsTheLayoutLacksAreListed)
{
    auto screen = std::make_shared<OutletScreen>();
    screen->view();
    EXPECT_NE(screen->m_ctrlLblTitle, nullptr);
    // An outlet of the wrong class is listed just like one that is absent, in the order in which
    // bindOutlets names them.
    EXPECT_EQ(screen->missingOutlets(),
              (QStringList{QStringLiteral("m_ctrlOther"), QStringLiteral("m_ctrlAbsent")}));
    auto menu = std::make_shared<MenuScreen>();
    menu->view();
    EXPECT_TRUE(menu->missingOutlets().isEmpty());
}

TEST_F(ViewControllerTest, AClickRunsTheActionTheLayoutNames)
{
    auto screen = std::make_shared<MenuScreen>();
    screen->view()->show();
    // Starts before the clicks, because the third one is expected to leave a line in the log.
    Log::Capture log;
    QTest::mouseClick(child<Button>(*screen, "start_o"), Qt::LeftButton);
    QTest::mouseClick(child<Button>(*screen, "back_o"), Qt::LeftButton);
    QTest::mouseClick(child<Button>(*screen, "help_o"), Qt::LeftButton);
    // Only the start button's action takes the sender, so the list holds that button once although
    // three were clicked.
    EXPECT_EQ(screen->senders, QList<QObject*>{screen->start_o});
    EXPECT_EQ(screen->backs, 1);
    // The help button names an action this screen never registered: the click is logged and
    // nothing else happens.
    EXPECT_TRUE(log.contains(QStringLiteral("no action missing_a")));

    // An action can also be run by name without a click, which takes the count from 1 to 2. The
    // result tells whether the name was known.
    EXPECT_TRUE(screen->performAction(QStringLiteral("back")));
    EXPECT_EQ(screen->backs, 2);
    EXPECT_FALSE(screen->performAction(QStringLiteral("nothing")));
    EXPECT_TRUE(screen->hasAction(QStringLiteral("start_a")));
}

TEST_F(ViewControllerTest, OwnerWiringGoesToTheScreenThatImplementsTheInterfaces)
{
    auto screen = std::make_shared<MenuScreen>();
    auto* table = child<TableView>(*screen, "m_ctrlTable");
    // The screen has several base classes, each with its own place in the object, so the cast
    // selects the part that the table points to.
    EXPECT_EQ(table->dataSource(), static_cast<TableViewDataSource*>(screen.get()));
    EXPECT_EQ(table->delegate(), static_cast<TableViewDelegate*>(screen.get()));
    EXPECT_EQ(child<TableView>(*screen, "m_ctrlOther")->dataSource(), nullptr); // not asked for
    EXPECT_EQ(child<PickerView>(*screen, "m_ctrlPicker")->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(child<ScrollView>(*screen, "m_ctrlScroll")->delegate(),
              static_cast<ScrollViewDelegate*>(screen.get()));

    // The same layout with an owner that lacks the interfaces loads all the same and leaves the
    // pointers null.
    auto plain = std::make_shared<PlainScreen>();
    EXPECT_EQ(child<TableView>(*plain, "m_ctrlTable")->dataSource(), nullptr);
    EXPECT_EQ(child<ScrollView>(*plain, "m_ctrlScroll")->delegate(), nullptr);
}

// A container loads its screen in place: the view is its child from the start, and a loaded view
// is handed back as it is, wherever it lives.
TEST_F(ViewControllerTest, AViewLoadedInAContainerIsItsChildFromTheStart)
{
    // Both containers are declared before the screens and so outlive them; a screen that goes away
    // can still take its view out of its container.
    QWidget container;
    QWidget elsewhere;
    auto menu = std::make_shared<MenuScreen>();
    auto empty = std::make_shared<ScreenProbe>(QStringLiteral("P"), nullptr); // no layout file
    for (ViewController* screen :
         {static_cast<ViewController*>(menu.get()), static_cast<ViewController*>(empty.get())}) {
        QWidget* view = screen->loadViewIn(&container);
        EXPECT_EQ(view->parentWidget(), &container);
        // The second container is ignored once the view is loaded: the same view comes back and
        // stays where it was.
        EXPECT_EQ(screen->loadViewIn(&elsewhere), view);
        EXPECT_EQ(view->parentWidget(), &container);
    }
    EXPECT_EQ(menu->parentAtLoad, &container); // already in place while viewDidLoad runs
}

TEST_F(ViewControllerTest, AScreenWithoutALayoutFileGetsAnEmptyView)
{
    QStringList journal;
    // No layout name and an unknown one are treated alike.
    for (const QString& layout : {QString(), QStringLiteral("NoSuchLayout")}) {
        journal.clear();
        auto screen = std::make_shared<ScreenProbe>(QStringLiteral("S"), &journal, layout);
        ASSERT_NE(screen->view(), nullptr);
        EXPECT_TRUE(screen->view()->children().isEmpty());
        // The view has been asked for three times by now, yet viewDidLoad ran once, and it runs
        // even without a layout.
        EXPECT_EQ(journal, QStringList{QStringLiteral("S.didLoad")});
    }
}

TEST_F(ViewControllerTest, LayoutCallbackSeesQtsFinishedGeometry)
{
    auto screen = std::make_shared<MenuScreen>();
    QWidget* view = screen->view();
    view->resize(320, 600);
    screen->layoutIfNeeded(); // not on screen yet: still laid out on request
    ASSERT_FALSE(screen->titleWidths.isEmpty());
    EXPECT_EQ(screen->titleWidths.last(), 320);

    view->show();
    view->resize(500, 600);
    // Read straight after the resize, with no events processed in between, so the callback must
    // have run within resize(). Only the last width is checked because the number of callbacks is
    // not fixed.
    EXPECT_EQ(screen->titleWidths.last(), 500);
    view->resize(280, 600);
    EXPECT_EQ(screen->titleWidths.last(), 280);
}

TEST_F(ViewControllerTest, ReleasedScreenLetsGoOfItsView)
{
    auto screen = std::make_shared<MenuScreen>();
    // Guarded pointers turn null when their widget is deleted, so the test can follow both widgets
    // after the screen has gone.
    QPointer<QWidget> view = screen->view();
    QPointer<TableView> table = screen->m_ctrlTable;
    auto* holder = new QWidget();
    View::addSubview(holder, view);
    // Drops the only reference to the screen. Its view leaves the holder at once but is deleted
    // later, which is why the table and view can still be examined below.
    screen.reset();
    ASSERT_FALSE(table.isNull());
    EXPECT_EQ(table->dataSource(), nullptr); // nothing calls into the gone screen
    EXPECT_EQ(view->parentWidget(), nullptr);
    // No event loop runs here, so the pending deletion has to be delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
}

TEST_F(ViewControllerTest, ChildScreensAppearWithTheirViewAndShareTheStack)
{
    QStringList journal;
    auto parent = std::make_shared<ScreenProbe>(QStringLiteral("P"), &journal);
    auto nav = std::make_shared<NavigationController>(parent);
    auto* window = new Window();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Drops what the parent wrote while it came on screen, so the exact comparison below sees the
    // child's entries alone.
    journal.clear();

    auto childScreen = std::make_shared<ScreenProbe>(QStringLiteral("C"), &journal);
    parent->addChildViewController(childScreen);
    EXPECT_EQ(childScreen->parentViewController(), parent.get());
    EXPECT_EQ(childScreen->navigationController(), nav.get());
    // The view is loaded while the arguments are evaluated, hence didLoad first. Joining a parent
    // that is already on screen then brings the two appear callbacks.
    View::addSubview(parent->view(), childScreen->view());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("C.didLoad"), QStringLiteral("C.willAppear"),
                                    QStringLiteral("C.didAppear")}));

    // Covered by a pushed screen, the child goes with its parent.
    journal.clear();
    // Not animated, so the callbacks are expected by the next line. The other screens write to the
    // same journal, so the checks look for single entries instead of comparing the whole list.
    nav->pushViewController(std::make_shared<ScreenProbe>(QStringLiteral("Q"), &journal), false);
    EXPECT_TRUE(journal.contains(QStringLiteral("C.willDisappear")));
    EXPECT_TRUE(journal.contains(QStringLiteral("C.didDisappear")));
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(journal.contains(QStringLiteral("C.didAppear")));

    // Taking its view away makes it disappear before it leaves the parent.
    journal.clear();
    View::removeFromSuperview(childScreen->view());
    childScreen->removeFromParentViewController();
    // Leaving the parent adds nothing more: the child had already disappeared when its view was
    // taken out.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("C.willDisappear"), QStringLiteral("C.didDisappear")}));
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(childScreen->parentViewController(), nullptr);
}

} // namespace
