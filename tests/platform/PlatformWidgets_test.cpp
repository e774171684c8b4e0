#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutLoader.h"
#include "platform/PickerView.h"
#include "platform/PlatformWidgets.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// A layout as Designer writes it, naming the platform's classes and their properties.
const char* const kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Probe</class>
 <widget class="QWidget" name="Probe">
  <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>480</height></rect></property>
  <widget class="Label" name="m_ctrlLblTitle">
   <property name="geometry"><rect><x>10</x><y>10</y><width>300</width><height>30</height></rect></property>
   <property name="text"><string>Sessions</string></property>
  </widget>
  <widget class="Button" name="m_ctrlBtnStart">
   <property name="geometry"><rect><x>10</x><y>50</y><width>100</width><height>44</height></rect></property>
   <property name="title"><string>Start</string></property>
   <property name="backgroundImage"><string>Play</string></property>
   <property name="action" stdset="0"><string>BtnClickedStart</string></property>
  </widget>
  <widget class="ImageView" name="picture">
   <property name="geometry"><rect><x>10</x><y>100</y><width>100</width><height>100</height></rect></property>
   <property name="imageName"><string>Play</string></property>
  </widget>
  <widget class="ScrollView" name="m_ctrlScrollView">
   <property name="geometry"><rect><x>0</x><y>210</y><width>320</width><height>80</height></rect></property>
   <property name="pagingEnabled"><bool>true</bool></property>
   <widget class="Label" name="pageOne">
    <property name="geometry"><rect><x>0</x><y>0</y><width>320</width><height>80</height></rect></property>
   </widget>
  </widget>
  <widget class="TableView" name="m_ctrlTable">
   <property name="geometry"><rect><x>0</x><y>300</y><width>320</width><height>100</height></rect></property>
   <property name="rowHeight"><number>50</number></property>
  </widget>
  <widget class="TableViewCell" name="cell">
   <property name="geometry"><rect><x>0</x><y>400</y><width>320</width><height>44</height></rect></property>
   <property name="reuseIdentifier" stdset="0"><string>StartPreviewItemCellView</string></property>
  </widget>
  <widget class="PickerView" name="singlePicker">
   <property name="geometry"><rect><x>0</x><y>400</y><width>320</width><height>80</height></rect></property>
  </widget>
 </widget>
</ui>
)";

using PlatformWidgetsTest = TestEnvironment;

TEST_F(PlatformWidgetsTest, LayoutFilesMakeThePlatformWidgetsWithTheirProperties)
{
    const QString root = home() + QStringLiteral("/bundle");
    QDir().mkpath(root + QStringLiteral("/layouts"));
    QDir().mkpath(root + QStringLiteral("/images"));
    QImage play(20, 20, QImage::Format_ARGB32);
    play.fill(Qt::red);
    play.save(root + QStringLiteral("/images/Play.png"));
    QFile file(root + QStringLiteral("/layouts/Probe.ui"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kLayout);
    file.close();
    Bundle::main().setRoot(root);

    registerPlatformWidgets();
    std::unique_ptr<QWidget> probe(LayoutLoader::load(QStringLiteral("Probe")));
    ASSERT_TRUE(probe);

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
