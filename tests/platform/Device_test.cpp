/*
 * Checks that Device::layoutName adds "_iPad" to a layout's base name for the Pad idiom and
 * returns it unchanged for Phone.
 */
#include "platform/Device.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

namespace {

class DeviceTest : public TestEnvironment
{
};

TEST_F(DeviceTest, LayoutNameTakesTheTabletVariantOnThePadOnly)
{
    const struct
    {
        Device::Idiom idiom;
        const char* base;
        const char* expected;
    } cases[] = {
        {Device::Idiom::Phone, "RestpageViewController", "RestpageViewController"},
        {Device::Idiom::Pad, "RestpageViewController", "RestpageViewController_iPad"},
    };
    for (const auto& c : cases) {
        // layoutName takes only the base name, so the idiom has to be set before each call.
        Device::setIdiom(c.idiom);
        EXPECT_EQ(Device::layoutName(QString::fromLatin1(c.base)), QString::fromLatin1(c.expected)) << c.base;
    }
}

} // namespace
