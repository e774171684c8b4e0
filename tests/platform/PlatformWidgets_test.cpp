/*
 * Loads one layout through LayoutLoader and checks that its named children are the platform's own
 * widgets and carry the expected properties. The bundle folder with its image is set up and the
 * layout registered before the load, because the loader looks the layout up by name and the
 * widgets need their image.
 */
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutLoader.h"
#include "platform/PickerView.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "tests/support/TestEnvironment.h"

#include "registerPlatformTestLayouts.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using PlatformWidgetsTest = TestEnvironment;

TEST_F(PlatformWidgetsTest, LayoutFilesMakeThePlatformWidgetsWithTheirProperties)
{
    const QString root = home() + QStringLiteral("/bundle");
    QDir().mkpath(root + QStringLiteral("/images"));
    QImage play(20, 20, QImage::Format_ARGB32);
    play.fill(Qt::red);
    play.save(root + QStringLiteral("/images/Play.png"));
    Bundle::main().setRoot(root);

    registerPlatformTestLayouts(); // layouts/Probe.ui, as Designer writes it
    std::unique_ptr<QWidget> probe(LayoutLoader::load(QStringLiteral("Probe")));
    ASSERT_TRUE(probe);

    // findChild matches the type as well as the name, so a widget of another class under this name
    // would give null. The ASSERT then ends the test before the pointer is used.
    auto* title = probe->findChild<Label*>(QStringLiteral("m_ctrlLblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Sessions"));

    auto* start = probe->findChild<Button*>(QStringLiteral("m_ctrlBtnStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->title(), QStringLiteral("Start"));
    EXPECT_EQ(start->backgroundImageName(), QStringLiteral("Play"));

    auto* picture = probe->findChild<ImageView*>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->image().isNull());

    auto* strip = probe->findChild<ScrollView*>(QStringLiteral("m_ctrlScrollView"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isPagingEnabled());
    // The parent of pageOne is checked after the probe is shown and advance(0) has run. The page
    // must sit in the scroll view's contentView, not directly in the scroll view.
    probe->show();
    advance(0);
    auto* page = probe->findChild<Label*>(QStringLiteral("pageOne"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), strip->contentView());

    auto* table = probe->findChild<TableView*>(QStringLiteral("m_ctrlTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowHeight(), 50);

    auto* cell = probe->findChild<TableViewCell*>(QStringLiteral("cell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("StartPreviewItemCellView"));

    EXPECT_NE(probe->findChild<PickerView*>(QStringLiteral("singlePicker")), nullptr);
}

} // namespace
