#include "Translations.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installGermanQtTranslations();
    // Lets a Wayland compositor match the window to the desktop entry, for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(GARTENZAUN_APP_ID));
    TForm1 Form1;
    QApplication::setWindowIcon(Form1.windowIcon());
    Form1.show();
    return app.exec();
}
