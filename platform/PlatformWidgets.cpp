/*
 * Fills the layout loader's table of widget classes, pairing each C++ type with the name that
 * layout files use for it. It has to run before a layout naming one of these classes is loaded.
 */
#include "platform/PlatformWidgets.h"

#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/Chart.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutLoader.h"
#include "platform/PickerView.h"
#include "platform/ScrollView.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextView.h"
#include "platform/WebView.h"

void registerPlatformWidgets()
{
    // The compiler checks the type but not the text beside it, so a misspelt name builds without
    // complaint. A new widget class needs its header above and a line here.
    LayoutLoader::registerClass<Label>(QStringLiteral("Label"));
    LayoutLoader::registerClass<Button>(QStringLiteral("Button"));
    LayoutLoader::registerClass<Switch>(QStringLiteral("Switch"));
    LayoutLoader::registerClass<TextView>(QStringLiteral("TextView"));
    LayoutLoader::registerClass<ImageView>(QStringLiteral("ImageView"));
    LayoutLoader::registerClass<ActivityIndicator>(QStringLiteral("ActivityIndicator"));
    LayoutLoader::registerClass<ScrollView>(QStringLiteral("ScrollView"));
    LayoutLoader::registerClass<WebView>(QStringLiteral("WebView"));
    LayoutLoader::registerClass<TableView>(QStringLiteral("TableView"));
    LayoutLoader::registerClass<TableViewCell>(QStringLiteral("TableViewCell"));
    LayoutLoader::registerClass<PickerView>(QStringLiteral("PickerView"));
    LayoutLoader::registerClass<ChartHostingView>(QStringLiteral("ChartHostingView"));
}
