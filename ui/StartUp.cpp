#include "StartUp.h"

#include "Accessible.h"
#include "CommandLine.h"
#include "Displays.h"
#include "FocusFirstTextReports.h"
#include "Fonts.h"
#include "NameChangeReports.h"
#include "Translations.h"
#include "Unit1.h"
#include "WaylandOutputs.h"

#include <QApplication>
#include <QLocale>

namespace {

// On a Wayland desktop the window goes through XWayland, where it keeps its designed place on the
// screen and its message box opens over it; a Wayland compositor places windows as it likes. On a
// scaled desktop, though, XWayland's window is blown up from its pixels and blurred, or drawn at
// half the size, and there a sharp window at its right size matters more than its place: the
// window opens on Wayland itself. With no X server it does anyway. Qt tries the platforms in
// turn; a choice made in the environment or on the command line stands.
// Where neither platform finds a display, it says so and returns false: Qt would abort the program
// there, with a core dump and a page of advice on its platform plugins.
bool choosePlatform(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qtOptionValue(argc, argv, "-platform"))
        return true;
    // A Wayland desktop names its compositor to the programs it starts; an X11 desktop is not
    // asked.
    const bool waylandFirst = !qEnvironmentVariableIsSet("DISPLAY")
        || (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && largestWaylandOutputScale() > 1);
    qputenv("QT_QPA_PLATFORM", waylandFirst ? "wayland;xcb" : "xcb;wayland");
    // Asked in the order Qt tries them, so that the one the window opens on is asked first.
    const char *const x11Display = qtOptionValue(argc, argv, "-display");
    if (waylandFirst ? waylandDisplayAnswers() || x11DisplayAnswers(x11Display)
                     : x11DisplayAnswers(x11Display) || waylandDisplayAnswers())
        return true;
    reportNoDisplay(x11Display);
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

} // namespace

int runProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow)
{
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    if (!choosePlatform(argc, argv))
        return 1;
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
    static const bool translated = [] {
        // Lets a Wayland compositor match the window to the desktop entry, for its icon and name.
        QGuiApplication::setDesktopFileName(QStringLiteral(GARTENZAUN_APP_ID));
        // The window speaks German on any desktop: Qt's own texts, and what a screen reader is
        // told of the language its texts are in.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        installAccessibleKinds();
        installNameChangeReports();
        installFocusFirstReports();
        installFontStandIns();
        return installGermanQtTranslations();
    }();
    return translated;
}
