#include "StartUp.h"

#include "Translations.h"
#include "Unit1.h"

#include <QApplication>

int runProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow)
{
    QApplication app(argc, argv);
    prepareApplication();
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon());
    if (beforeShow)
        beforeShow(Form1);
    Form1.show();
    return app.exec();
}

bool prepareApplication()
{
    // Lets a Wayland compositor match the window to the desktop entry, for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(GARTENZAUN_APP_ID));
    return installGermanQtTranslations();
}
