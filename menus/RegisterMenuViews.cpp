#include "menus/RegisterMenuViews.h"

#include "menus/AlertGUIView.h"
#include "platform/LayoutLoader.h"

void registerMenuViews()
{
    LayoutLoader::registerClass<AlertGUIView>(QStringLiteral("AlertGUIView"));
}
