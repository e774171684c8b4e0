#include "app/StartupProbe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

// The cold-start yardstick: a bare Qt window of Midline's size showing one text label in
// Midline's font.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    QLabel window(QStringLiteral("Midline"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(390, 844);
    StartupProbe::installIfAsked();
    window.show();
    return app.exec();
}
