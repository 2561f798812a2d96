// Starts as the program does and ends on the window's first paint.
#include "FirstPaint.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(GARTENZAUN_APP_ID));
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon());
    new QuitOnFirstPaint(&Form1);
    Form1.show();
    return app.exec();
}
