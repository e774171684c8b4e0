/*
 * Tests the page of one exercise's results: a header with name, description and looping pictures,
 * and a table of eight rows. Row 0 holds the date last completed, rows 1 to 6 the statistics and
 * row 7 the button for the chart. Tests store results in the user database, open() the page with
 * an exercise id, and compare the texts in the cells with those that rows() builds. The default
 * locale is fixed for the length of a test, since dates and decimals are compared as text.
 */
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "results/ExerciseResultDetailViewController.h"
#include "results/PlotViewController.h"
#include "results/ResultCommonCellView.h"
#include "results/ResultOtherCellView.h"
#include "tests/results/ResultsScreenTest.h"

#include <QLocale>

namespace {

class ExerciseResultDetailTest : public ResultsScreenTest
{
protected:
    void SetUp() override
    {
        ResultsScreenTest::SetUp();
        // The default locale belongs to the whole process. It has to be read before setDefault()
        // replaces it, so that TearDown() can put it back for later tests.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        ResultsScreenTest::TearDown();
    }

    ExerciseResultDetailViewController* open(int exerciseId)
    {
        auto screen = std::make_shared<ExerciseResultDetailViewController>();
        screen->setM_iExerciseId(exerciseId);
        return push(screen);
    }

    // What row r shows: its left text and its value (or the button's title).
    static std::pair<QString, QString> shown(ExerciseResultDetailViewController& screen, int row)
    {
        TableViewCell* cell = screen.m_ctrlTable->cellForRowAtIndexPath({0, row});
        // The statistic cells match here, and the first and last rows match the cast below. A null
        // cell fails both casts and ends as "<no cell>", so a missing row shows up in the
        // comparison and does not crash the test.
        if (auto* common = qobject_cast<ResultCommonCellView*>(cell))
            return {common->m_ctrlLblText->text(), common->m_ctrlValue->text()};
        if (auto* other = qobject_cast<ResultOtherCellView*>(cell)) {
            // One cell class serves both row 0 and row 7. A visible button marks the chart row,
            // whose title is returned second; otherwise the left text is the date line.
            if (!other->m_ctrlBtn->isHidden())
                return {QString(), other->m_ctrlBtn->title()};
            return {other->m_ctrlLblText->text(), QString()};
        }
        return {QStringLiteral("<no cell>"), QString()};
    }

    // Builds the expected pairs in table order. `values` needs six entries in the order of `keys`
    // below. An empty date still leaves the label with its colon and blank, as the page shows for
    // an exercise without results.
    static QList<std::pair<QString, QString>> rows(const QString& date, const QList<const char*>& values)
    {
        QList<std::pair<QString, QString>> want{
            {L("Lang_Last_Completed") + QStringLiteral(": ") + date, QString()}};
        const char* keys[] = {
            "Lang_Initial_Reps",           "Lang_Min_Reps",  "Lang_Max_Reps", "Lang_Average_Reps",
            "Lang_Percentage_Improvement", "Lang_Total_Reps"};
        for (int i = 0; i < 6; ++i)
            want.append({L(keys[i]), QString::fromLatin1(values.at(i))});
        want.append({QString(), L("Lang_View_Graph")});
        return want;
    }

    static QList<std::pair<QString, QString>> allRows(ExerciseResultDetailViewController& screen)
    {
        QList<std::pair<QString, QString>> out;
        for (int row = 0; row < 8; ++row)
            out.append(shown(screen, row));
        return out;
    }

private:
    QLocale m_locale;
};

TEST_F(ExerciseResultDetailTest, EightRowsOfStatisticsForTheExercise)
{
    struct Case
    {
        const char* name;
        QString results;
        QString date;
        QList<const char*> values; // first, min, max, average, percentage, total
    };
    // The percentage compares the last result with the first: 10 then 11 gives 10.0, and 12 then 9
    // gives -25.0. Last means by date and then by time, so 09:30 wins over 07:00 on the same day.
    // The average drops its fraction: 21 / 2 is shown as 10 and 7 / 2 as 3. Without results there
    // is no first value to divide by, and 0.0 is expected.
    const QList<Case> cases{
        {"no results", QString(), QString(), {"0", "0", "0", "0", "0.0", "0"}},
        {"three results",
         QStringLiteral(
             "(ID,'2024-01-01','08:00',10),(ID,'2024-01-02','07:00',12),(ID,'2024-01-02','09:30',11)"),
         QStringLiteral("02 Jan 2024"),
         {"10", "10", "12", "11", "10.0", "33"}},
        {"ten to twelve",
         QStringLiteral("(ID,'2024-01-01','08:00',10),(ID,'2024-01-05','08:00',12)"),
         QStringLiteral("05 Jan 2024"),
         {"10", "10", "12", "11", "20.0", "22"}},
        {"twelve to nine",
         QStringLiteral("(ID,'2024-01-01','08:00',12),(ID,'2024-01-05','08:00',9)"),
         QStringLiteral("05 Jan 2024"),
         {"12", "9", "12", "10", "-25.0", "21"}},
        {"three to four",
         QStringLiteral("(ID,'2024-01-01','08:00',3),(ID,'2024-01-05','08:00',4)"),
         QStringLiteral("05 Jan 2024"),
         {"3", "3", "4", "3", "33.3", "7"}},
        // A NULL date is the earliest; a zero count is kept.
        {"NULL date and zero count",
         QStringLiteral("(ID,NULL,'08:00',5),(ID,'2024-03-01','08:00',0)"),
         QStringLiteral("01 Mar 2024"),
         {"5", "0", "5", "2", "-100.0", "5"}},
    };
    launch();
    int exercise = 0;
    for (const Case& c : cases) {
        // A new id for each case keeps the results stored for earlier cases out of its statistics.
        ++exercise;
        // replace() works in place, so it runs on a copy of the constant case. "(ID,...)" becomes
        // "(2,...)" for the second case.
        if (!c.results.isEmpty())
            store(QString(c.results).replace(QStringLiteral("ID"), QString::number(exercise)));
        ExerciseResultDetailViewController* screen = open(exercise);
        ASSERT_NE(screen, nullptr) << c.name;
        EXPECT_EQ(allRows(*screen), rows(c.date, c.values)) << c.name;
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(ExerciseResultDetailTest, TheHeaderShowsTheExerciseAndLoopsItsPictures)
{
    launch();
    ExerciseResultDetailViewController* screen = open(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_ctrlLblName->text(), app->getExerciseName(1));
    EXPECT_TRUE(screen->m_ctrlLblDesc->text().startsWith(QStringLiteral("Lie on your back")));
    EXPECT_TRUE(screen->m_ctrlLblDesc->endsOnWholeLine()); // the small box never shows half a line
    EXPECT_EQ(screen->m_ctrlImgExercise->animationImages().size(), 2);
    EXPECT_EQ(screen->m_ctrlImgExercise->animationDuration(), 2.0);
    EXPECT_TRUE(screen->m_ctrlImgExercise->isAnimating());
    EXPECT_EQ(screen->m_ctrlBtnBack->title(), L("RETURN"));
    const int first = screen->m_ctrlImgExercise->currentFrame();
    // Two pictures over 2.0 s take one second each, so a second later the other one must be up,
    // whichever was first.
    advance(1.0);
    EXPECT_NE(screen->m_ctrlImgExercise->currentFrame(), first);

    // An id the exercise database lacks: the header keeps the layout's, the table shows that id.
    store(QStringLiteral("(4242,'2024-05-05','08:00',8)"));
    nav()->popViewControllerAnimated(false);
    screen = open(4242);
    EXPECT_EQ(screen->m_ctrlLblName->text(), QString());
    EXPECT_TRUE(screen->m_ctrlImgExercise->animationImages().isEmpty());
    EXPECT_FALSE(screen->m_ctrlImgExercise->isAnimating());
    // Row 6 is the total, here the single stored result of 8. The statistics depend on the id
    // alone and not on the exercise being known.
    EXPECT_EQ(shown(*screen, 6).second, QStringLiteral("8"));
    EXPECT_EQ(shown(*screen, 0).first, L("Lang_Last_Completed") + QStringLiteral(": 05 May 2024"));
}

TEST_F(ExerciseResultDetailTest, RowsAreAsTallAsTheirCellsAndThePadHasItsOwnStatisticCells)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        ExerciseResultDetailViewController* screen = open(1);
        ASSERT_NE(screen, nullptr);
        const bool pad = idiom == Device::Idiom::Pad;
        for (int row = 0; row < 8; ++row) {
            TableViewCell* cell = screen->m_ctrlTable->cellForRowAtIndexPath({0, row});
            ASSERT_NE(cell, nullptr) << row;
            // Rows 0 and 7 use the same layout and a height of 68 on both devices. The six rows
            // between them are 52 high on the phone, and on the pad 60 high with a layout of their
            // own.
            const bool other = row == 0 || row == 7;
            const QString layout = other ? QStringLiteral("ResultOtherCellView")
                                   : pad ? QStringLiteral("ResultCommonCellView_iPad")
                                         : QStringLiteral("ResultCommonCellView");
            // The reuse identifier carries the layout's name, which shows what the cell was built
            // from.
            EXPECT_EQ(cell->reuseIdentifier(), layout) << row;
            EXPECT_EQ(screen->m_ctrlTable->rectForRowAtIndexPath({0, row}).height(), other ? 68
                                                                                     : pad ? 60
                                                                                           : 52)
                << row;
            // Zero margins let the separator run the full width of the row.
            EXPECT_EQ(cell->separatorInset(), QMargins()) << row;
        }
        Application::shared().resetForTesting();
    }
}

TEST_F(ExerciseResultDetailTest, OnlyTheLastRowOpensTheChartAndTheStringsStayOnReturn)
{
    launch();
    store(QStringLiteral("(2,'2024-01-01','08:00',10),(2,'2024-01-03','08:00',14)"));
    ExerciseResultDetailViewController* screen = open(2);
    ASSERT_NE(screen, nullptr);
    // Taken before any navigation, to be compared after the return from the chart.
    const auto before = allRows(*screen);
    // Stops before row 7, the chart. The rows tried here must neither open a page nor stay
    // selected.
    for (int row = 0; row < 7; ++row) {
        screen->m_ctrlTable->selectRowAtIndexPath({0, row});
        advance(1);
        EXPECT_EQ(nav()->topViewController(), screen) << row;
        EXPECT_EQ(screen->m_ctrlTable->indexPathForSelectedRow().row, -1) << row;
    }
    // A click on the row's button is a click on the row.
    auto* chartRow = qobject_cast<ResultOtherCellView*>(screen->m_ctrlTable->cellForRowAtIndexPath({0, 7}));
    ASSERT_NE(chartRow, nullptr);
    // With this attribute Qt hands mouse events to the widget beneath, so a press on the button
    // reaches the cell and selects the row.
    EXPECT_TRUE(chartRow->m_ctrlBtn->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(chartRow->m_ctrlBtn->backgroundImageName(), QStringLiteral("buttonbg"));
    EXPECT_TRUE(chartRow->m_ctrlLblText->isHidden());

    screen->m_ctrlTable->selectRowAtIndexPath({0, 7});
    advance(1);
    auto* chart = dynamic_cast<PlotViewController*>(nav()->topViewController());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->exerciseId, 2);
    // One point for each of the two results stored above.
    EXPECT_EQ(chart->dataForPlot().size(), 2);

    // If the page computed its rows again, 30 would raise the maximum and the total, turn the
    // percentage from 40.0 into 200.0 and move the date to 1 February. Equality with `before`
    // therefore proves that the texts were kept.
    store(QStringLiteral("(2,'2024-02-01','08:00',30)")); // a new result changes nothing already shown
    chart->m_ctrlBtnBack->click();
    advance(1);
    EXPECT_EQ(nav()->topViewController(), screen);
    EXPECT_EQ(allRows(*screen), before);

    screen->m_ctrlBtnBack->click();
    advance(1);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

TEST_F(ExerciseResultDetailTest, AnUnreadableUserDatabaseShowsEveryFallback)
{
    launch();
    writeFile(QStringLiteral("junk.sql"), QByteArray("these bytes are words, not a database\n"));
    for (const QString& path :
         {home() + QStringLiteral("/junk.sql"), home() + QStringLiteral("/missing.sql")}) {
        // The path changes after launch(), so the page has to open the database at the path valid
        // when it is shown. The file of plain words and the missing file must both look like an
        // exercise without results: no date, zeros and 0.0.
        app->setUserDataDBPath(path);
        ExerciseResultDetailViewController* screen = open(1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(allRows(*screen), rows(QString(), {"0", "0", "0", "0", "0.0", "0"})) << path.toStdString();
        nav()->popViewControllerAnimated(false);
    }
}

// Pictures for a person to look at: MIDLINE_SHOTS=/tmp/shots test_results --gtest_filter=*Png*
TEST_F(ExerciseResultDetailTest, RendersToPng)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        launch();
        // Results of the previous pass may still be in the user database, and the same four rows
        // would then be counted twice.
        clearResults();
        // These fill the table with distinct figures: 10 first and least, 15 most, 48 in total, an
        // average of 12 and an improvement of 50.0 percent.
        store(QStringLiteral(
            "(3,'2024-01-01','08:00',10),(3,'2024-01-02','07:00',12),(3,'2024-01-02','09:30',11),"
            "(3,'2024-01-04','08:00',15)"));
        shoot(*open(3), QStringLiteral("ExerciseResultDetailViewController"));
        Application::shared().resetForTesting();
    }
}

TEST_F(ExerciseResultDetailTest, InALargeWindowTheRowsKeepACentredColumn)
{
    for (const Device::Idiom idiom : {Device::Idiom::Phone, Device::Idiom::Pad}) {
        Device::setIdiom(idiom);
        SCOPED_TRACE(idiomName().toStdString());
        launch();
        ExerciseResultDetailViewController* screen = open(1);
        ASSERT_NE(screen, nullptr);
        // Done before the cells are gathered, so that they are the cells of the enlarged layout.
        shots::resizeWindow(screen->view()->window(), shots::kLargeWindow);
        QList<QWidget*> inside{screen->m_ctrlLblName, screen->m_ctrlLblDesc, screen->m_ctrlTable};
        // All eight rows take part here, where the exercise list's counterpart checks the visible
        // ones.
        for (int row = 0; row < 8; ++row)
            inside << screen->m_ctrlTable->cellForRowAtIndexPath({0, row});
        expectCentredColumn(screen->view()->findChild<QWidget*>(QStringLiteral("column")), inside);
        // Ends this pass's application before the loop launches it for the other idiom.
        Application::shared().resetForTesting();
    }
}

} // namespace
