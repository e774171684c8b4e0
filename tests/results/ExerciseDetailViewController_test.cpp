/*
 * Drives the exercise page against a private bundle whose small database holds three rows chosen
 * for their picture columns: two pictures, four pictures with blanks around the names, and none
 * that can be found. SetUp() writes that database and launches the app; the tests then push pages
 * with open() and read the widgets back. The pages share the fixture's one record, so a test
 * leaves a page before it opens the next.
 */
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Strings.h"
#include "platform/TextView.h"
#include "results/ExerciseDetailViewController.h"
#include "results/ImageCellInfo.h"
#include "tests/results/ResultsScreenTest.h"
#include "tests/support/SmallExerciseDb.h"

namespace {

class ExerciseDetailViewControllerTest : public ResultsScreenTest
{
protected:
    void SetUp() override
    {
        ResultsScreenTest::SetUp();
        const QString root = privateBundle();
        SmallExerciseDb db;
        db.exercises = {
            QStringLiteral("(1,'Two','Two pictures.','crunch_1','crunch_2','reps','')"),
            // Blanks and line breaks around the names; the fifth column names a picture too.
            QStringLiteral("(2,'Four',NULL,' crunch_1','crunch_2\n','plank_1','\tplank_2 \r\n')"),
            QStringLiteral("(3,'None','No pictures.','','missing_picture','reps',NULL)"),
        };
        // A fatal failure here returns before launch(); GoogleTest then skips the test body but
        // still runs TearDown().
        ASSERT_TRUE(db.write(root + QStringLiteral("/Exercise.sql")));
        launch();
    }

    // Puts nothing but the id into a fresh ExerciseInfo, so any name, description or picture on
    // the page has to come from the database. The page gets the address of the fixture's record,
    // so a second call also changes what an earlier page refers to.
    ExerciseDetailViewController* open(int exerciseId)
    {
        record.m_ExerciseInfo = std::make_shared<ExerciseInfo>();
        record.m_ExerciseInfo->m_iId = exerciseId;
        auto page = std::make_shared<ExerciseDetailViewController>();
        page->setM_ImageCellInfo(&record);
        return push(page);
    }

    // The bundle image each frame of the animation is, by name.
    static QStringList frameNames(ImageView& view, const QStringList& candidates)
    {
        QStringList names;
        for (const QPixmap& frame : view.animationImages()) {
            QString found = QStringLiteral("?");
            for (const QString& name : candidates) {
                // Copies of one pixmap share a cache key, so this compares identity and not
                // pixels. It relies on the bundle handing out the same pixmap for a name on
                // repeated calls; a frame that matches no candidate stays "?".
                if (Bundle::main().image(name).cacheKey() == frame.cacheKey())
                    found = name;
            }
            names << found;
        }
        return names;
    }

    ImageCellInfo record; // the catalogue's row; it outlives the page
};

TEST_F(ExerciseDetailViewControllerTest, PicturesLoopOverTwoSecondsInColumnOrder)
{
    const QStringList all{QStringLiteral("crunch_1"), QStringLiteral("crunch_2"), QStringLiteral("plank_1"),
                          QStringLiteral("plank_2")};
    struct Case
    {
        int id;
        QStringList frames;
        double frameSeconds;
    };
    // Both cases fill the same two seconds: 2 frames of 1.0 s or 4 frames of 0.5 s.
    for (const Case& c : {Case{1, all.mid(0, 2), 1.0}, Case{2, all, 0.5}}) {
        ExerciseDetailViewController* page = open(c.id);
        ASSERT_NE(page, nullptr);
        ImageView& pictures = *page->m_ctrlImgExercise;
        EXPECT_EQ(frameNames(pictures, all), c.frames) << c.id;
        EXPECT_EQ(pictures.animationDuration(), 2.0);
        ASSERT_TRUE(pictures.isAnimating());
        // Two full passes, a frame at a time.
        const int start = pictures.currentFrame();
        // Counting from the frame found on the page avoids assuming that the loop stands at its
        // first picture. With two frames and a start of 0 the four steps expect 1, 0, 1, 0.
        for (int step = 1; step <= 2 * c.frames.size(); ++step) {
            advance(c.frameSeconds);
            EXPECT_EQ(pictures.currentFrame(), (start + step) % c.frames.size()) << c.id << " step " << step;
        }
        nav()->popViewControllerAnimated(false);
    }
}

TEST_F(ExerciseDetailViewControllerTest, NameAndDescriptionComeFromTheExerciseRow)
{
    ExerciseDetailViewController* page = open(1);
    EXPECT_EQ(page->m_ctrlLblName->text(), QStringLiteral("Two"));
    EXPECT_EQ(page->m_ctrlLblDesc->text(), QStringLiteral("Two pictures."));
    EXPECT_TRUE(page->m_ctrlLblDesc->endsOnWholeLine()); // a long description never shows half a line
    EXPECT_EQ(page->m_ctrlBtnBack->title(), L("RETURN"));
    EXPECT_FALSE(page->m_ctrlBtnBack->isHidden());
    nav()->popViewControllerAnimated(false);

    page = open(2);
    EXPECT_EQ(page->m_ctrlLblName->text(), QStringLiteral("Four"));
    EXPECT_EQ(page->m_ctrlLblDesc->text(), QString()); // NULL description

    page->m_ctrlBtnBack->click();
    // Gives the pop time to finish before the stack is counted.
    advance(1);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

TEST_F(ExerciseDetailViewControllerTest, WithoutPicturesOrRowThePageKeepsItsLayout)
{
    ExerciseDetailViewController* page = open(3); // no column names a picture of the bundle
    EXPECT_EQ(page->m_ctrlLblName->text(), QStringLiteral("None"));
    EXPECT_TRUE(page->m_ctrlImgExercise->animationImages().isEmpty());
    EXPECT_FALSE(page->m_ctrlImgExercise->isAnimating());
    nav()->popViewControllerAnimated(false);

    page = open(99); // the exercise database lacks it
    EXPECT_EQ(page->m_ctrlLblName->text(), QString());
    EXPECT_EQ(page->m_ctrlLblDesc->text(), QString());
    EXPECT_FALSE(page->m_ctrlImgExercise->isAnimating());
    nav()->popViewControllerAnimated(false);

    // The file is replaced while the app runs. Row 1 was readable until now, so an empty name
    // shows that the page reads the database when it opens and copes with the failure.
    writeFile(QStringLiteral("bundle/Exercise.sql"), QByteArray("no database, words only\n"));
    page = open(1);
    EXPECT_EQ(page->m_ctrlLblName->text(), QString());
    EXPECT_FALSE(page->m_ctrlImgExercise->isAnimating());
}

TEST_F(ExerciseDetailViewControllerTest, InALargeWindowThePageKeepsACentredColumn)
{
    ExerciseDetailViewController* page = open(1);
    ASSERT_NE(page, nullptr);
    // The page is already on screen at its normal size, so this checks that the layout follows a
    // resize.
    shots::resizeWindow(page->view()->window(), shots::kLargeWindow);
    expectCentredColumn(page->view()->findChild<QWidget*>(QStringLiteral("column")),
                        {page->m_ctrlImgExercise, page->m_ctrlLblName, page->m_ctrlLblDesc});
}

} // namespace
