#include <QApplication>
#include <QTimer>
#include <QWidget>

// Shows one empty window and quits once it is on screen: the cold-start yardstick.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(390, 844);
    window.show();
    QTimer::singleShot(0, &window, [] { QCoreApplication::quit(); });
    return app.exec();
}
