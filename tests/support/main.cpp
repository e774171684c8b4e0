#include "platform/ChartModule.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIDLINE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MIDLINE_ASAN 1
#endif

#ifdef MIDLINE_ASAN
// The sanitizer build's settings, here so that every way of running a test program has them.
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The tests run under the app's own names, which the platform takes its titles and files from.
    QApplication::setApplicationName(QStringLiteral("Midline"));
    QApplication::setOrganizationDomain(QStringLiteral("midline.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.midline.Midline"));
    // The chart module is built beside the app, not beside the test programs.
    ChartModule::setSharedFolders({QStringLiteral(MIDLINE_TEST_MODULE_DIR)});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
