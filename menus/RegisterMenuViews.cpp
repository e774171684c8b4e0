#include "menus/RegisterMenuViews.h"

#include "menus/AlertGUIView.h"
#include "menus/NewSettingsCellView.h"
#include "menus/SplitterCellView.h"
#include "platform/LayoutLoader.h"

void registerMenuViews()
{
    LayoutLoader::registerClass<AlertGUIView>(QStringLiteral("AlertGUIView"));
    LayoutLoader::registerClass<NewSettingsCellView>(QStringLiteral("NewSettingsCellView"));
    LayoutLoader::registerClass<SplitterCellView>(QStringLiteral("SplitterCellView"));
}
