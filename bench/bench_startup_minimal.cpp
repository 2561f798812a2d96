// The floor of a start-up: a Qt window with a single label, started and ended the same way as
// bench_startup. It has the client size of the program's window, since what a window of that
// size costs to paint and to keep on screen is no cost of its controls.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QLabel label(QStringLiteral("Gartenzaun"), &window);
    window.resize(1033, 550);
    new QuitOnFirstPaint(&window);
    window.show();
    return app.exec();
}
