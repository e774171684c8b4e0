/*
 * Builds seven screens directly from their layout files, once per idiom, and asks each for the
 * outlets it failed to find. A table pairs a layout's base name with a factory, so one loop can
 * construct unrelated controller classes through their common base.
 */
#include "app/RootViewController.h"
#include "platform/Device.h"
#include "platform/LayoutLoader.h"
#include "tests/support/AppTest.h"
#include "tests/support/QtPrinters.h"
#include "workout/DifficultyViewController.h"
#include "workout/ExerciseViewController.h"
#include "workout/GenderSelectViewController.h"
#include "workout/RestpageViewController.h"
#include "workout/SessionEndViewController.h"
#include "workout/StartPreviewViewController.h"

#include <functional>

namespace {

struct Screen
{
    const char* layout; // the base name; its "_iPad" file, where there is one, is checked too
    std::function<std::shared_ptr<ViewController>(const QString& layout)> make;
};

template <typename T> Screen screen(const char* layout)
{
    return Screen{layout, [](const QString& name) { return std::make_shared<T>(name); }};
}

class LayoutContractTest : public AppTest
{
};

// Every outlet a screen declares is in each of its layout files, with the class the screen
// expects, whichever idiom loads it.
TEST_F(LayoutContractTest, EveryLayoutHasEveryOutletItsScreenDeclares)
{
    launch();
    const Screen screens[] = {
        screen<RootViewController>("RootViewController"),
        screen<StartPreviewViewController>("StartPreviewViewController"),
        screen<ExerciseViewController>("ExerciseViewController"),
        screen<RestpageViewController>("RestpageViewController"),
        screen<SessionEndViewController>("SessionEndViewController"),
        screen<DifficultyViewController>("DifficultyViewController"),
        screen<GenderSelectViewController>("GenderSelectViewController"),
    };
    int checked = 0;
    for (Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        // Set before layoutName() below, which is given only the base name and no idiom.
        Device::setIdiom(idiom);
        for (const Screen& s : screens) {
            const QString base = QString::fromLatin1(s.layout);
            const QString variant = Device::layoutName(base);
            const bool hasVariant = LayoutLoader::hasLayout(variant);
            // A screen without a file for this idiom is built from its base layout, so that file
            // may be checked twice.
            const QString layout = hasVariant ? variant : base;
            std::shared_ptr<ViewController> controller = s.make(layout);
            // A null view ends the test here, while missing outlets below are recorded and the
            // loop goes on to the next screen.
            ASSERT_NE(controller->view(), nullptr) << layout.toStdString();
            EXPECT_EQ(controller->missingOutlets(), QStringList()) << layout.toStdString();
            ++checked;
        }
    }
    // Seven screens times two idioms; a screen added to the table raises this by two.
    EXPECT_EQ(checked, 14);
}

} // namespace
