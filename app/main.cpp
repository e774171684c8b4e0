#include "app/ExercisesAppDelegate.h"
#include "app/Theme.h"
#include "app/ViewClasses.h"
#include "platform/Application.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Midline"));
    QApplication::setOrganizationDomain(QStringLiteral("midline.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.midline.Midline"));
    registerViewClasses();
    applyTheme();
    // The start-up benchmark measures up to the first shown window.
    if (qEnvironmentVariableIsSet("MIDLINE_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    return Application::shared().run(app, std::make_shared<ExercisesAppDelegate>());
}
