/*
 * Checks which picture an image view draws, still or animated, by reading the colours of pixels
 * from a grab of the widget. The fixture gives a test a fresh view of 100 by 100, and the helpers
 * make one-coloured pictures, so a colour tells which picture or frame is on show. Animation time
 * moves through advance(), so frame changes are tested without real waiting. The remaining tests
 * cover scaling, rounded corners, the kept scaled picture, and what is left after stopping,
 * destruction or an unknown image name.
 */
#include "platform/Bundle.h"
#include "platform/ImageView.h"
#include "platform/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <QPointer>

namespace {

QPixmap filled(QColor color, QSize size = QSize(10, 10))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The colours repeat after four frames. Frame 0 is red and frame 1 is blue, which the drawing
// tests below rely on.
QList<QPixmap> frames(int count)
{
    const QColor colors[] = {Qt::red, Qt::blue, Qt::yellow, Qt::cyan};
    QList<QPixmap> list;
    for (int i = 0; i < count; ++i)
        list.append(filled(colors[i % 4]));
    return list;
}

class ImageViewTest : public TestEnvironment
{
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        view = std::make_unique<ImageView>();
        view->resize(100, 100);
    }
    void TearDown() override
    {
        // The widget goes before the base class takes down the environment it was made in.
        view.reset();
        TestEnvironment::TearDown();
    }
    // A grab paints the widget without showing it on screen. The point is the middle just for the
    // fixture's size, so the test that grows the view reads its own pixels.
    QColor centre() { return view->grab().toImage().pixelColor(50, 50); }

    std::unique_ptr<ImageView> view;
};

// One animation run: the duration covers a whole round of the frames, 0 repeats means no end, and
// the last three fields hold the time that passes and the state expected then.
struct FrameCase
{
    int frames;
    double duration;
    int repeats;
    double after;
    int frame;
    bool animating;
};

class FrameTiming : public ImageViewTest, public ::testing::WithParamInterface<FrameCase>
{
};

// A frame lasts the duration divided by the count: three frames over 1.5 take 0.5 each, so after
// 1.0 the third one, index 2, is showing. With two frames over 2.0, a time of 61.0 means 61
// changes, an odd number, hence frame 1.
TEST_P(FrameTiming, EachFrameShowsForTheDurationOverTheCount)
{
    const FrameCase& c = GetParam();
    view->setAnimationImages(frames(c.frames));
    view->setAnimationDuration(c.duration);
    view->setAnimationRepeatCount(c.repeats);
    view->startAnimating();

    advance(c.after);

    EXPECT_EQ(view->currentFrame(), c.frame);
    EXPECT_EQ(view->isAnimating(), c.animating);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTiming,
                         ::testing::Values(FrameCase{2, 2.0, 0, 0.99, 0, true}, //
                                           FrameCase{2, 2.0, 0, 1.0, 1, true},  //
                                           FrameCase{2, 2.0, 0, 2.0, 0, true},  // round again
                                           FrameCase{2, 2.0, 0, 61.0, 1, true}, // without end
                                           FrameCase{3, 1.5, 0, 1.0, 2, true},  //
                                           FrameCase{2, 2.0, 1, 2.0, 0, false}, // one round, then the still
                                           FrameCase{2, 2.0, 2, 3.0, 1, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ImageViewTest, StartingWithoutFramesDoesNothing)
{
    // The count is compared with its value before the start, not with zero, so other pending work
    // does not disturb the check that no frame timer was queued.
    const int pending = RunLoop::main().pendingCount();
    view->startAnimating();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(RunLoop::main().pendingCount(), pending);
}

TEST_F(ImageViewTest, TheFrameInTurnIsDrawnAndStoppingShowsTheStillImage)
{
    view->setImage(filled(Qt::green));
    view->setAnimationImages(frames(2));
    view->setAnimationDuration(2.0);
    // Setting frames does not show them; the still image stays until the animation starts.
    EXPECT_EQ(centre(), QColor(Qt::green));

    view->startAnimating();
    EXPECT_EQ(centre(), QColor(Qt::red));
    advance(1.0);
    EXPECT_EQ(centre(), QColor(Qt::blue));

    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(centre(), QColor(Qt::green));
    // A timer that survived the stop would have moved the frame on by now.
    advance(5.0);
    EXPECT_EQ(view->currentFrame(), 0);
}

TEST_F(ImageViewTest, AnImageIsScaledToFitKeepingItsShapeCentred)
{
    struct Case
    {
        QSize image;
        QPoint inside;
        QPoint outside;
    };
    // The smaller of the two scale factors counts. A 10 by 20 picture grows five times to 50 by
    // 100, and a 40 by 10 one grows 2.5 times to 100 by 25. The sample points keep a pixel or more
    // away from the edge, where colours may blend.
    const Case cases[] = {
        {{10, 20}, {26, 50}, {23, 50}}, // tall: 50 wide, from x 25 to 75
        {{40, 10}, {50, 39}, {50, 36}}, // wide: 25 high, from y 37.5
        {{200, 200}, {1, 1}, {50, 50}}, // larger than the view: shrinks to it (outside unused)
    };
    for (const Case& c : cases) {
        view->setImage(filled(Qt::green, c.image));
        const QImage shown = view->grab().toImage();
        EXPECT_EQ(shown.pixelColor(c.inside), QColor(Qt::green))
            << c.image.width() << "x" << c.image.height();
        // A square picture covers the whole square view, so no point lies outside it.
        if (c.image.width() != c.image.height()) {
            EXPECT_NE(shown.pixelColor(c.outside), QColor(Qt::green))
                << c.image.width() << "x" << c.image.height();
        }
    }
}

// Filling, the picture covers the view whatever its shape, and leaves only the rounded corners.
TEST_F(ImageViewTest, AFillingImageCoversTheViewInsideItsRoundedCorners)
{
    view->setAspectFill(true);
    // With a radius of 20 the arc of the upper left corner is centred on (20, 20). The sample at
    // (1, 1) is about 26 away from there, so it lies outside the rounding, while the samples in
    // the middle of the sides lie inside.
    view->setProperty("cornerRadius", 20.0);
    for (const QSize image : {QSize(10, 20), QSize(40, 10), QSize(200, 200)}) {
        SCOPED_TRACE(testing::Message() << image.width() << "x" << image.height());
        view->setImage(filled(Qt::green, image));
        const QImage shown = view->grab().toImage();
        for (const QPoint edge : {QPoint(50, 1), QPoint(50, 98), QPoint(1, 50), QPoint(98, 50)})
            EXPECT_EQ(shown.pixelColor(edge), QColor(Qt::green)) << edge.x() << "," << edge.y();
        for (const QPoint corner : {QPoint(1, 1), QPoint(98, 1), QPoint(1, 98), QPoint(98, 98)})
            EXPECT_NE(shown.pixelColor(corner), QColor(Qt::green)) << corner.x() << "," << corner.y();
    }
}

// The scaled picture is kept between repaints; a new picture or a new size must not show a stale one.
TEST_F(ImageViewTest, AKeptScaledPictureFollowsANewPictureAndANewSize)
{
    view->setImage(filled(Qt::red));
    EXPECT_EQ(centre(), QColor(Qt::red));
    EXPECT_EQ(centre(), QColor(Qt::red));
    view->setImage(filled(Qt::blue));
    EXPECT_EQ(centre(), QColor(Qt::blue));
    // These two points lie near opposite corners of the grown view, where a picture still scaled
    // for 100 by 100 would not reach both.
    view->resize(300, 300);
    const QImage grown = view->grab().toImage();
    EXPECT_EQ(grown.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(grown.pixelColor(297, 297), QColor(Qt::blue));
    // The view's size is unchanged here, so a kept picture matched by size alone would still show
    // blue.
    view->setAnimationImages(frames(2));
    view->startAnimating();
    EXPECT_EQ(view->grab().toImage().pixelColor(150, 150), QColor(Qt::red));
}

TEST_F(ImageViewTest, AViewDestroyedWhileAnimatingLeavesNoTimerBehind)
{
    QPointer<ImageView> other = new ImageView();
    other->setAnimationImages(frames(2));
    other->setAnimationDuration(1.0);
    other->startAnimating();
    delete other;
    advance(3.0); // would crash if the frame timer still pointed at it
    EXPECT_TRUE(other.isNull());
}

TEST_F(ImageViewTest, AMissingImageNameShowsNothing)
{
    view->setImage(filled(Qt::green));
    // An image was set first, so the unknown name has something to clear. The name itself is not
    // kept either.
    view->setImageName(QStringLiteral("No Such Picture"));
    EXPECT_TRUE(view->image().isNull());
    EXPECT_TRUE(view->imageName().isEmpty());
    EXPECT_NE(centre(), QColor(Qt::green));
}

} // namespace
