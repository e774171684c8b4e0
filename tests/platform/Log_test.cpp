#include "platform/Log.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, NestedCapturesEachSeeTheLinesWrittenWhileTheyLive)
{
    Log::Capture outer;
    Log::write(QStringLiteral("one"));
    {
        Log::Capture inner;
        Log::write(QStringLiteral("two"));
        Log::write(QStringLiteral("two"));
        EXPECT_EQ(inner.lines(), (QStringList{QStringLiteral("two"), QStringLiteral("two")}));
        EXPECT_EQ(inner.count(QStringLiteral("two")), 2);
    }
    Log::write(QStringLiteral("three"));
    EXPECT_EQ(outer.lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("two"),
                                          QStringLiteral("three")}));
    EXPECT_TRUE(outer.contains(QStringLiteral("three")));
    EXPECT_FALSE(outer.contains(QStringLiteral("four")));
}

} // namespace
