// The menu pages' benchmarks: from a tap to the page's first painted frame, on the phone idiom.
// Prints rows of the table that bench/run starts.
#include "app/Theme.h"
#include "app/ViewClasses.h"
#include "menus/InfoViewController.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Makes the page, loads its view into a phone-sized window and waits for the first paint.
double openToFirstFrameMs(bool tips)
{
    QElapsedTimer clock;
    clock.start();
    auto page = std::make_shared<InfoViewController>();
    page->setM_bIsTipsPage(tips);
    QWidget window;
    window.resize(Device::windowWidth(), Device::windowHeight());
    QWidget* view = page->view();
    view->setParent(&window);
    view->setGeometry(window.rect());
    FirstPaint paint;
    view->installEventFilter(&paint);
    window.show();
    page->layoutIfNeeded();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    view->removeEventFilter(&paint);
    return ms;
}

double medianMs(int runs, bool tips)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(openToFirstFrameMs(tips));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    Bundle::main().setRoot(QStringLiteral(MIDLINE_BENCH_BUNDLE));
    Device::setIdiom(Device::Idiom::Phone);
    Strings::load();
    registerViewClasses();
    applyTheme();
    const int runs = quick ? 11 : 31;
    openToFirstFrameMs(
        false); // the first load of a layout file and of the fonts is the start's, not the page's
    std::printf("%-52s %12.3f %12s\n", "information page to first frame, phone (ms)", medianMs(runs, false),
                "<= 50");
    std::printf("%-52s %12.3f %12s\n", "tips page to first frame, phone (ms)", medianMs(runs, true), "<= 50");
    return 0;
}
