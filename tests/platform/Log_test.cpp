/*
 * Checks the two ways a log line can go: to the captures alive at the time, and to Qt's message
 * handler under the log's own category. Captures collect lines even while the category is off,
 * whereas the handler sees just what is written after it is switched on. The second test puts a
 * recording handler in place for its duration.
 */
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
        // Repeated lines are kept one by one, and the inner capture does not hold "one", which was
        // written before it began.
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

namespace {

// What reaches Qt's message handler while it lives.
struct QtMessages
{
    // Qt returns the handler that was active, and the destructor puts it back, so messages go
    // their usual way after the test.
    QtMessages() { previous = qInstallMessageHandler(&QtMessages::handle); }
    ~QtMessages()
    {
        qInstallMessageHandler(previous);
        seen().clear();
    }
    // Qt takes a plain function pointer with no object attached, so the lines are kept in a static
    // list, which the destructor empties for the next use.
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        seen().append(QString::fromLatin1(context.category) + QLatin1Char(':') + text);
    }
    static QStringList& seen()
    {
        static QStringList lines;
        return lines;
    }
    QtMessageHandler previous = nullptr;
};

TEST(Log, LinesGoToTheMidlineCategoryWhichIsOffByDefault)
{
    // The log hands out its category as const; the cast lets the test switch it on. The category
    // is shared by the whole program, which is why it is switched off again below.
    auto& category = const_cast<QLoggingCategory&>(Log::category());
    EXPECT_STREQ(category.categoryName(), "midline");
    EXPECT_FALSE(category.isDebugEnabled());

    QtMessages messages;
    Log::Capture capture;
    Log::write(QStringLiteral("quiet"));
    category.setEnabled(QtDebugMsg, true);
    Log::write(QStringLiteral("loud"));
    category.setEnabled(QtDebugMsg, false);

    EXPECT_EQ(capture.lines(), (QStringList{QStringLiteral("quiet"), QStringLiteral("loud")}));
    EXPECT_EQ(QtMessages::seen(), QStringList{QStringLiteral("midline:loud")});
}

} // namespace
