/*
 * Registers three cell classes with the layout loader, each under a string equal to its class
 * name, by which a layout can ask for it.
 */
#include "results/RegisterResultsViews.h"

#include "platform/LayoutLoader.h"
#include "results/ExerciseListCellView.h"
#include "results/ResultCommonCellView.h"
#include "results/ResultOtherCellView.h"

void registerResultsViews()
{
    LayoutLoader::registerClass<ExerciseListCellView>(QStringLiteral("ExerciseListCellView"));
    LayoutLoader::registerClass<ResultCommonCellView>(QStringLiteral("ResultCommonCellView"));
    LayoutLoader::registerClass<ResultOtherCellView>(QStringLiteral("ResultOtherCellView"));
}
