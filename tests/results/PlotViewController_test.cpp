/*
 * Opens the daily results chart inside a launched app and checks its axis ranges, date labels,
 * point style and width, and what is left when results, database or chart module are missing.
 * Results are stored before open() pushes the screen, so the chart is built from them. The helpers
 * then read the drawn Qt Charts axes and series, while other checks ask the screen's own graph
 * object. Screens are popped before another is opened, which brings the navigation stack back to
 * its root.
 */
#include "platform/Button.h"
#include "platform/ChartModule.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/Strings.h"
#include "results/PlotViewController.h"
#include "tests/results/ResultsScreenTest.h"
#include "tests/support/QtCharts.h"

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QtMath>

namespace {

class PlotViewControllerTest : public ResultsScreenTest
{
protected:
    // The pointer is borrowed from the navigation stack, so take a new one after a pop. It is null
    // when the top controller is of another type.
    PlotViewController* open(int exerciseId)
    {
        return push(std::make_shared<PlotViewController>(QStringLiteral("PlotViewController"), exerciseId));
    }

    // value(0) gives null when the chart has no axis, and the cast gives null for another axis
    // type, so callers check the result before using it.
    static QValueAxis* xAxis(PlotViewController& screen)
    {
        return qobject_cast<QValueAxis*>(qtChart(*screen.graph())->axes(Qt::Horizontal).value(0));
    }
    static QStringList dateLabels(PlotViewController& screen)
    {
        QStringList texts;
        for (QGraphicsSimpleTextItem* item : screen.graph()->xAxis().labelItems())
            texts << item->text();
        return texts;
    }
    static QValueAxis* yAxis(PlotViewController& screen)
    {
        return qobject_cast<QValueAxis*>(qtChart(*screen.graph())->axes(Qt::Vertical).value(0));
    }
    // Finds the series by its object name, so other series in the chart do not matter. Returns
    // null when none has that name.
    static QLineSeries* line(PlotViewController& screen)
    {
        for (QAbstractSeries* series : qtChart(*screen.graph())->series()) {
            if (series->objectName() == QStringLiteral("Day Sum Plot"))
                return qobject_cast<QLineSeries*>(series);
        }
        return nullptr;
    }

    // The scroll view as wide as a layout pass would make it.
    static void layOut(PlotViewController& screen, int width)
    {
        // The size is set first, since the layout call that follows fits the chart to the scroll
        // view's width and height.
        screen.m_ctrlScrollView->resize(width, 500);
        screen.viewDidLayoutSubviews();
    }
};

TEST_F(PlotViewControllerTest, TheYRangeAndIntervalFollowTheLargestDay)
{
    struct Case
    {
        const char* name;
        QList<int> days;
        double yLength;
        double interval;
    };
    // Each length here is the largest day rounded down to a whole ten, plus 14: 49 gives 40 + 14 =
    // 54 and 50 gives 50 + 14 = 64. The interval changes from 5 to 10 at 50.
    const QList<Case> cases{
        {"no results", {}, 14, 5},       {"one day of 7", {7}, 14, 5},  {"largest 49", {3, 49, 20}, 54, 5},
        {"largest 50", {50, 2}, 64, 10}, {"largest 99", {99}, 104, 10}, {"largest 100", {60, 100}, 114, 10},
    };
    launch();
    int exercise = 0;
    for (const Case& c : cases) {
        // Each case stores under its own exercise id, so the days of earlier cases stay out of its
        // chart.
        ++exercise;
        storeDays(exercise, c.days);
        PlotViewController* screen = open(exercise);
        ASSERT_NE(screen, nullptr) << c.name;
        QValueAxis* x = xAxis(*screen);
        QValueAxis* y = yAxis(*screen);
        ASSERT_TRUE(x && y) << c.name;
        EXPECT_EQ(x->min(), 0) << c.name;
        EXPECT_EQ(screen->graph()->xAxis().rangeLength(), c.days.size()) << c.name;
        // Qt Charts keeps no empty range: without days it shows 0..1, with nothing on it.
        EXPECT_EQ(x->max(), c.days.isEmpty() ? 1 : c.days.size()) << c.name;
        EXPECT_EQ(y->min(), 0) << c.name;
        EXPECT_EQ(y->max(), c.yLength) << c.name;
        EXPECT_EQ(y->tickInterval(), c.interval) << c.name;
        EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic) << c.name;
        EXPECT_EQ(dateLabels(*screen).size(), c.days.size()) << c.name;
        EXPECT_TRUE(y->labelsVisible()) << c.name;
        QList<QPointF> points;
        // x is the day's position and y its count: {3, 49, 20} gives (0, 3), (1, 49) and (2, 20).
        for (int i = 0; i < c.days.size(); ++i)
            points << QPointF(i, c.days.at(i));
        ASSERT_NE(line(*screen), nullptr);
        EXPECT_EQ(line(*screen)->points(), points) << c.name;
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(PlotViewControllerTest, DaysAreOrangePointsWithTheirStoredDatesSlantedUnderTheAxis)
{
    launch();
    // The two results of 2024-02-10 add up to 6 + 5 = 11, and the January day comes first although
    // it is stored later. The row without a date, the day with a sum of 0 and the row of exercise
    // 6 must not show; counting the undated 30 would also raise maxDaySum.
    store(QStringLiteral("(5,'2024-02-10','08:00',6),(5,'2024-02-10','19:00',5),(5,'2024-01-31','08:00',9),"
                         "(5,NULL,'08:00',30),(5,'2024-02-11','08:00',0),(6,'2024-02-12','08:00',40)"));
    PlotViewController* screen = open(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->maxDaySum, 11);
    EXPECT_EQ(dateLabels(*screen), (QStringList{QStringLiteral("2024-01-31"), QStringLiteral("2024-02-10")}));
    const QList<ChartAxisLabel> labels = screen->graph()->xAxis().axisLabels();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.at(1).tickLocation, 1);
    EXPECT_DOUBLE_EQ(labels.at(1).rotation, M_PI / 4);
    // The label asks for a quarter of pi in radians. Qt turns items clockwise for positive
    // degrees, so a slant the other way is -45.
    EXPECT_EQ(screen->graph()->xAxis().labelItems().at(1)->rotation(), -45);
    EXPECT_EQ(line(*screen)->points(), (QList<QPointF>{{0, 9}, {1, 11}}));

    const QColor orange = QColor::fromRgbF(1.0, 0.5, 0.0);
    EXPECT_EQ(line(*screen)->pen().color(), orange);
    EXPECT_EQ(line(*screen)->pen().widthF(), 2.0);
    ScatterPlot* plot = screen->graph()->plotWithIdentifier(QStringLiteral("Day Sum Plot"));
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot->symbolItems().size(), 2);
    for (QGraphicsEllipseItem* symbol : plot->symbolItems()) {
        EXPECT_EQ(symbol->rect().size(), QSizeF(7, 7));
        EXPECT_EQ(symbol->brush().color(), orange);
        EXPECT_EQ(symbol->pen().color(), QColor(Qt::black));
    }
    EXPECT_EQ(screen->graph()->xAxis().axisLineStyle().lineColor, orange);
    EXPECT_EQ(screen->graph()->yAxis().axisLineStyle().lineWidth, 1.0);

    // The data source: x is the day's position, y its sum; nothing past the last record.
    EXPECT_EQ(screen->numberForPlot(*plot, ScatterPlotDataSource::FieldX, 1), 1.0);
    EXPECT_EQ(screen->numberForPlot(*plot, ScatterPlotDataSource::FieldY, 1), 11.0);
    EXPECT_EQ(screen->numberForPlot(*plot, ScatterPlotDataSource::FieldY, 2), std::nullopt);
    // A negative index also gives no value, just like one past the end.
    EXPECT_EQ(screen->numberForPlot(*plot, ScatterPlotDataSource::FieldX, -1), std::nullopt);
}

TEST_F(PlotViewControllerTest, EachDayGetsRoomAndAShortChartFillsTheView)
{
    launch();
    // Thirty days with counts from 5 to 24, enough to make the chart wider than a phone's view.
    QList<int> thirty;
    for (int i = 0; i < 30; ++i)
        thirty << 5 + i % 20;
    storeDays(2, thirty);
    PlotViewController* screen = open(2);
    ASSERT_NE(screen, nullptr);
    // The chart must sit in the content view, or it would not scroll with it.
    EXPECT_EQ(screen->hostingView->parentWidget(), screen->m_ctrlScrollView->contentView());
    struct Case
    {
        int viewWidth;
        int chartWidth;
    };
    // Thirty days need 1050, which is 35 a day. A view of 320 is narrower, so the chart keeps 1050
    // and scrolls; a view of 1100 is wider, so the chart grows to fill it. Both widths are laid
    // out on the same screen, so a second layout must replace the first.
    for (const Case& c : {Case{320, 1050}, Case{1100, 1100}}) {
        layOut(*screen, c.viewWidth);
        EXPECT_EQ(screen->m_ctrlScrollView->contentSize(), QSize(c.chartWidth, 500)) << c.viewWidth;
        EXPECT_EQ(screen->hostingView->geometry(), QRect(0, 0, c.chartWidth, 500)) << c.viewWidth;
        // The plot area leaves room for the labels: 50 left, 20 above and to the right, 80 below.
        EXPECT_EQ(qtChart(*screen->graph())->plotArea(), QRectF(50, 20, c.chartWidth - 70, 400))
            << c.viewWidth;
    }

    nav()->popViewControllerAnimated(false);
    screen = open(3); // no results
    layOut(*screen, 320);
    // Without days there is no width to ask for, so the view's own width is used.
    EXPECT_EQ(screen->m_ctrlScrollView->contentSize().width(), 320);
}

TEST_F(PlotViewControllerTest, TitleIsTheExercisesNameAndBackLeaves)
{
    launch();
    PlotViewController* screen = open(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_ctrlBtnTile->title(), app->getExerciseName(1));
    EXPECT_FALSE(screen->m_ctrlBtnTile->title().isEmpty());
    EXPECT_EQ(screen->m_ctrlBtnBack->title(), L("RETURN"));
    screen->m_ctrlBtnBack->click();
    // Gives the pop time to finish before the stack is counted.
    advance(1);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);

    // An id with no exercise behind it still opens a screen, with an empty title and no points.
    PlotViewController* unknown = open(4242);
    EXPECT_EQ(unknown->m_ctrlBtnTile->title(), QString());
    EXPECT_TRUE(unknown->dataForPlot().isEmpty());
}

TEST_F(PlotViewControllerTest, AMissingOrBrokenDatabaseDrawsAnEmptyChart)
{
    launch();
    // SQLite reads a file's header only when a statement needs it, so a broken file can open and
    // fail later, unlike a missing one. Both have to end in the same empty chart.
    writeFile(QStringLiteral("broken.sql"), QByteArray("not a database, only a line of words\n"));
    for (const QString& path :
         {home() + QStringLiteral("/broken.sql"), home() + QStringLiteral("/missing.sql")}) {
        // The path is changed before the screen is opened, so that the screen reads its results
        // from there.
        app->setUserDataDBPath(path);
        PlotViewController* screen = open(1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->maxDaySum, 0);
        EXPECT_TRUE(line(*screen)->points().isEmpty());
        // The same height as for an exercise without results: 0 + 14.
        EXPECT_EQ(yAxis(*screen)->max(), 14);
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(PlotViewControllerTest, WithoutTheChartModuleTheScreenShowsWithoutAGraph)
{
    // The module folders are shared by the whole process. A destructor puts them back even when an
    // ASSERT leaves the test early; otherwise later tests would run without charts.
    struct Restore
    {
        ~Restore() { ChartModule::setSharedFolders({QStringLiteral(MIDLINE_TEST_MODULE_DIR)}); }
    } restore;
    ChartModule::setSharedFolders({home()});
    launch();
    storeDays(2, {4, 9});
    // Starts after launch and storing, so it holds only the lines logged from opening the screen
    // onwards.
    Log::Capture capture;
    PlotViewController* screen = open(2);
    ASSERT_NE(screen, nullptr);
    layOut(*screen, 320);
    advance(1);
    EXPECT_FALSE(screen->graph()->isDrawn());
    // The labels are worked out from the two stored days even though nothing is drawn.
    EXPECT_EQ(screen->graph()->xAxis().axisLabels().size(), 2);
    EXPECT_EQ(screen->m_ctrlBtnTile->title(), app->getExerciseName(2));
    EXPECT_FALSE(screen->hostingView->grab().isNull());
    // One line in all: the layout and the time that passes after opening must not log the missing
    // module again. The check also guards the at(0) below.
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines().at(0).contains(ChartModule::fileName()));
    screen->m_ctrlBtnBack->click();
    advance(1);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_results --gtest_filter=*Png*
TEST_F(PlotViewControllerTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        // The idiom is set before launch, so the whole app is built for that device.
        Device::setIdiom(idiom);
        launch();
        // Results left from the first round would be added to the same days and change the second
        // round's charts.
        clearResults();
        storeDays(1, {12});
        QList<int> thirty;
        // A rising sawtooth, so that peaks and dips show in the picture: it begins 8, 15, 22, 30,
        // 15 and ends at 8 + 19 + 14 = 41.
        for (int i = 0; i < 30; ++i)
            thirty << 8 + (i * 7) % 23 + i / 2;
        storeDays(2, thirty);
        PlotViewController* one = open(1);
        shoot(*one, QStringLiteral("PlotViewController_one_day"));
        nav()->popViewControllerAnimated(false);
        PlotViewController* month = open(2);
        shoot(*month, QStringLiteral("PlotViewController_thirty_days"));
        month->m_ctrlScrollView->setContentOffset(QPoint(month->m_ctrlScrollView->contentSize().width(), 0));
        advance(1);
        shoot(*month, QStringLiteral("PlotViewController_thirty_days_scrolled"));
        nav()->popViewControllerAnimated(false);
        shoot(*open(3), QStringLiteral("PlotViewController_none"));
        Application::shared().resetForTesting();
    }
}

} // namespace
