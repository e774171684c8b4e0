/*
 * Ties seven view and cell classes to the names by which the layout loader looks them up.
 */
#include "workout/RegisterWorkoutViews.h"

#include "platform/LayoutLoader.h"
#include "workout/ScrollClipView.h"
#include "workout/SessionEndCellView.h"
#include "workout/SessionEndHowView.h"
#include "workout/SessionItemView.h"
#include "workout/StartPreviewDayView.h"
#include "workout/StartPreviewItemCellView.h"
#include "workout/StartPreviewTitleCellView.h"

// Each string repeats its class's name, but the compiler doesn't compare the two: after renaming a
// class, the string has to be changed by hand along with the layouts that use it.
void registerWorkoutViews()
{
    LayoutLoader::registerClass<StartPreviewDayView>(QStringLiteral("StartPreviewDayView"));
    LayoutLoader::registerClass<StartPreviewTitleCellView>(QStringLiteral("StartPreviewTitleCellView"));
    LayoutLoader::registerClass<StartPreviewItemCellView>(QStringLiteral("StartPreviewItemCellView"));
    LayoutLoader::registerClass<ScrollClipView>(QStringLiteral("ScrollClipView"));
    LayoutLoader::registerClass<SessionEndCellView>(QStringLiteral("SessionEndCellView"));
    LayoutLoader::registerClass<SessionEndHowView>(QStringLiteral("SessionEndHowView"));
    LayoutLoader::registerClass<SessionItemView>(QStringLiteral("SessionItemView"));
}
