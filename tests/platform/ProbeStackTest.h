/*
 * Base fixture for tests that need probe screens on a navigation stack. SetUp() builds from the
 * inside out, screen, stack, then window, and clears the journal last, so a test sees only the
 * callbacks it causes itself.
 */
#pragma once
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "tests/platform/ScreenProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>
#include <memory>

// A shown window whose root is a navigation stack on a probe screen; the journal starts empty.
class ProbeStackTest : public TestEnvironment
{
protected:
    explicit ProbeStackTest(const QString& rootName) : m_rootName(rootName) {}

    void SetUp() override
    {
        TestEnvironment::SetUp();
        root = screen(m_rootName);
        nav = std::make_shared<NavigationController>(root);
        window = new Window();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        journal.clear();
    }
    void TearDown() override
    {
        nav.reset();
        root.reset();
        TestEnvironment::TearDown();
    }
    std::shared_ptr<ScreenProbe> screen(const QString& name)
    {
        // All probes made here share one journal, which puts the callbacks of several screens into
        // a single sequence.
        return std::make_shared<ScreenProbe>(name, &journal);
    }

    QStringList journal;
    std::shared_ptr<ScreenProbe> root;
    std::shared_ptr<NavigationController> nav;
    Window* window = nullptr;

private:
    QString m_rootName;
};
