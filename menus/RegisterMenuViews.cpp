/*
 * Ties each menu view class to the name under which the layout loader knows it. It has to run
 * before a layout that uses one of these names is loaded, and a new view class needs its own
 * entry.
 */
#include "menus/RegisterMenuViews.h"

#include "menus/AlertGUIView.h"
#include "menus/InfoListCellView.h"
#include "menus/OtherAppListCellView.h"
#include "menus/NewSettingsCellView.h"
#include "menus/SplitterCellView.h"
#include "platform/LayoutLoader.h"

void registerMenuViews()
{
    LayoutLoader::registerClass<AlertGUIView>(QStringLiteral("AlertGUIView"));
    LayoutLoader::registerClass<InfoListCellView>(QStringLiteral("InfoListCellView"));
    LayoutLoader::registerClass<OtherAppListCellView>(QStringLiteral("OtherAppListCellView"));
    LayoutLoader::registerClass<NewSettingsCellView>(QStringLiteral("NewSettingsCellView"));
    LayoutLoader::registerClass<SplitterCellView>(QStringLiteral("SplitterCellView"));
}
