/*
 * Decides from a session's position and three stored flags which prompt may appear: the enjoyment
 * question at 2, then the review request at 3 if a green answer was marked. The checks store
 * nothing, so callers must record each step through the setters.
 */
#include "workout/EndSessionUtility.h"

#include "data/Utility.h"

#include <QString>

namespace {
const QString kEnjoyShown = QStringLiteral("END_SESSION_END_ENJOY_SHOWN");
const QString kRatedHighGreen = QStringLiteral("END_SESSION_RATED_HIGH_GREEN");
const QString kReviewShown = QStringLiteral("REVIEW_CONTROLLER_SHOWN");

bool isSet(const QString& key)
{
    // Any text but YES counts as not set.
    return Utility::getFromDefault(key) == QLatin1String("YES");
}

void set(const QString& key)
{
    Utility::saveInDefault(key, QStringLiteral("YES"));
}
} // namespace

bool EndSessionUtility::canDisplayEnjoy(int sessionValue)
{
    // A green mark blocks the question too, even when setEnjoyShown was not called.
    return sessionValue == 2 && !isReviewControllerShown() && !isMarkedForGreenReview() && !isEnjoyShown();
}

bool EndSessionUtility::canShowReviewController(int sessionValue)
{
    return sessionValue == 3 && !isReviewControllerShown() && isMarkedForGreenReview();
}

bool EndSessionUtility::isEnjoyShown()
{
    return isSet(kEnjoyShown);
}

void EndSessionUtility::setEnjoyShown()
{
    set(kEnjoyShown);
}

void EndSessionUtility::markForGreenReview()
{
    set(kRatedHighGreen);
}

bool EndSessionUtility::isMarkedForGreenReview()
{
    // Once the review has been asked for, a green answer no longer counts.
    return !isReviewControllerShown() && isSet(kRatedHighGreen);
}

void EndSessionUtility::setReviewControllerShown()
{
    set(kReviewShown);
}

bool EndSessionUtility::isReviewControllerShown()
{
    return isSet(kReviewShown);
}
