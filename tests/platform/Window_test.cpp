/*
 * Checks how a Window treats its root screen and the application's state. ScreenProbe objects
 * write their lifecycle calls into the fixture's journal, so each test can compare the exact order
 * of loading, appearing and disappearing. The last test replaces the journal with a delegate that
 * notes the application's own callbacks.
 */
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Window.h"
#include "tests/platform/ScreenProbe.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

namespace {

class Lifecycle : public ApplicationDelegate
{
public:
    void applicationWillResignActive() override { calls << QStringLiteral("resign"); }
    void applicationDidEnterBackground() override { calls << QStringLiteral("background"); }
    QStringList calls;
};

class WindowTest : public TestEnvironment
{
protected:
    // Probes keep a pointer to this list, so it belongs to the fixture, which outlives the test
    // body.
    QStringList journal;
};

TEST_F(WindowTest, OpensAtTheIdiomsSizeWithTheRootFillingIt)
{
    struct Case
    {
        Device::Idiom idiom;
        QSize size;
    };
    for (const Case& c : {Case{Device::Idiom::Phone, {390, 844}}, Case{Device::Idiom::Pad, {1024, 768}}}) {
        // Set before the window is created, so that the window can take its size from the idiom.
        Device::setIdiom(c.idiom);
        journal.clear();
        auto root = std::make_shared<ScreenProbe>(QStringLiteral("R"), &journal);
        auto* window = new Window();
        window->setRootViewController(root);
        EXPECT_EQ(journal, QStringList{QStringLiteral("R.didLoad")}); // not on screen yet
        window->makeKeyAndVisible();
        EXPECT_EQ(Window::keyWindow(), window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Midline"));
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(root->view()->geometry(), window->rect());
        EXPECT_EQ(journal, (QStringList{QStringLiteral("R.didLoad"), QStringLiteral("R.willAppear"),
                                        QStringLiteral("R.didAppear")}));
        // The phone case goes from 390 x 844 to 440 x 904, and the root must follow without being
        // told.
        window->resize(c.size + QSize(50, 60));
        EXPECT_EQ(root->view()->geometry(), window->rect());
        EXPECT_GE(root->layouts, 1);
        delete window;
    }
}

TEST_F(WindowTest, ReplacingTheRootSwapsTheScreens)
{
    auto first = std::make_shared<ScreenProbe>(QStringLiteral("A"), &journal);
    auto second = std::make_shared<ScreenProbe>(QStringLiteral("B"), &journal);
    auto* window = new Window();
    window->setRootViewController(first);
    window->makeKeyAndVisible();
    journal.clear();
    window->setRootViewController(second);
    EXPECT_EQ(window->rootViewController(), second.get());
    // The old screen has fully gone before the new one even loads, so the two are never on screen
    // together. `first` still holds the old screen, which keeps its view available for the check
    // below.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("A.willDisappear"), QStringLiteral("A.didDisappear"),
                                    QStringLiteral("B.didLoad"), QStringLiteral("B.willAppear"),
                                    QStringLiteral("B.didAppear")}));
    EXPECT_TRUE(first->view()->isHidden());
}

TEST_F(WindowTest, MinimisingSendsTheAppToTheBackground)
{
    auto delegate = std::make_shared<Lifecycle>();
    Application::shared().launchForTesting(delegate);
    auto* window = new Window();
    window->makeKeyAndVisible();
    // Drops the calls made while launching and showing, so that "background" can come only from
    // minimising. The check uses contains(), which leaves any other callbacks on the way open.
    delegate->calls.clear();
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(delegate->calls.contains(QStringLiteral("background")));
}

} // namespace
