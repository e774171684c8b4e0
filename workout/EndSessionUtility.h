#pragma once

// The one-time prompts of the session end: the enjoyment question and the store review request.
// Its flags live in the preferences store as "YES" once set; nothing clears them.
class EndSessionUtility
{
public:
    EndSessionUtility() = delete;

    // sessionValue is g_iSessionIndex as the session end loads: the finished session's 1-based
    // position, or 0 after the last session of the table.
    static bool canDisplayEnjoy(int sessionValue);
    static bool canShowReviewController(int sessionValue);

    static bool isEnjoyShown();
    static void setEnjoyShown();
    static void markForGreenReview();
    static bool isMarkedForGreenReview();
    static void setReviewControllerShown();
    static bool isReviewControllerShown();
};
