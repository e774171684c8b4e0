#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The tests run under the app's own names, which the platform takes its titles and files from.
    QApplication::setApplicationName(QStringLiteral("Midline"));
    QApplication::setOrganizationDomain(QStringLiteral("midline.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.midline.Midline"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
