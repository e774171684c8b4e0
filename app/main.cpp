#include "app/ExercisesAppDelegate.h"
#include "app/StartupProbe.h"
#include "app/Theme.h"
#include "app/ViewClasses.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/NotifyCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {
void setNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Midline"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("midline.org"));
}

// "--version": the version of the bundle the program finds, so an installation can be checked.
int printVersion()
{
    const QString version = Bundle::main().infoValue(QStringLiteral("CFBundleShortVersionString")).toString();
    if (version.isEmpty()) {
        std::fprintf(stderr, "Midline: no resources in '%s'\n",
                     Bundle::main().root().toLocal8Bit().constData());
        return 1;
    }
    std::printf("Midline %s\n", version.toLocal8Bit().constData());
    return 0;
}

bool hasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    // The commands need no window and must work where no display is.
    if (hasArgument(argc, argv, "--notify") || hasArgument(argc, argv, "--version")) {
        QCoreApplication app(argc, argv);
        setNames();
        if (hasArgument(argc, argv, "--version"))
            return printVersion();
        return NotifyCommand::run(NotifyCommand::requestedKey(QCoreApplication::arguments()));
    }
    QApplication app(argc, argv);
    setNames();
    // The home menu's logo decodes on a worker while the main thread builds the first screen.
    Bundle::main().prefetchImage(QStringLiteral("Home Logo.png"));
    QApplication::setDesktopFileName(QStringLiteral("org.midline.Midline"));
    registerViewClasses();
    applyTheme();
    // The start-up benchmark measures up to the first painted window.
    StartupProbe::installIfAsked();
    return Application::shared().run(app, std::make_shared<ExercisesAppDelegate>());
}
