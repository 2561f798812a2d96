#include "StartUp.h"

#include "Accessible.h"
#include "CommandLine.h"
#include "DesktopContrast.h"
#include "Displays.h"
#include "FocusFirstTextReports.h"
#include "Fonts.h"
#include "NameChangeReports.h"
#include "Translations.h"
#include "Unit1.h"
#include "WaylandOutputs.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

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

#ifdef Q_OS_WIN
// Whether the program's command line names a style, as the application object reads it: -style
// NAME or -style=NAME, with one dash or two. The application object takes the option out of the
// arguments it hands on; the process's own command line still has it.
bool styleOnCommandLine()
{
    int count = 0;
    LPWSTR *const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return false;
    bool named = false;
    for (int i = 1; i < count && !named; ++i) {
        QString argument = QString::fromWCharArray(arguments[i]);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        named = (argument == QLatin1String("-style") && i + 1 < count)
            || argument.startsWith(QLatin1String("-style="));
    }
    LocalFree(arguments);
    return named;
}
#endif

// On Windows the window's controls are drawn as Windows draws the common controls of its own
// programs, through its visual styles, as Qt's Vista style does on Windows 10 and 11 alike. On
// Windows 11, Qt 6.7 and later choose their Windows 11 style instead, which draws controls of
// WinUI's kind: radio marks, buttons and rounded group frames of its own, and a translucent button
// face, so that the window's ground, the button face, shows dark grey over nothing, and the help
// glyph keeps its designed navy on a dark face, below 3:1. A style asked for on the command line
// or in QT_STYLE_OVERRIDE stands; the offscreen platform keeps its own.
void useWindowsVisualStyles()
{
#ifdef Q_OS_WIN
    const QLatin1String vista("windowsvista");
    if (QGuiApplication::platformName() != QLatin1String("windows")
        || !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE") || styleOnCommandLine()
        || QApplication::style()->name().compare(vista, Qt::CaseInsensitive) == 0)
        return;
    QApplication::setStyle(QString(vista));
#endif
}

} // namespace

int runProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow)
{
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    if (!choosePlatform(argc, argv))
        return 1;
#ifdef Q_OS_WIN
    // The installer and the uninstaller leave the program's files alone while this mutex is there,
    // in any session of the PC: its window shows only on its own desktop. Windows closes it when
    // the program ends.
    CreateMutexW(nullptr, FALSE, L"Global\\Gartenzaun-Programm");
#endif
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
        // Before any control is made: the design metrics take the application's style as their
        // base once, at the first control.
        useWindowsVisualStyles();
        installAccessibleKinds();
        installNameChangeReports();
        installFocusFirstReports();
        installFontStandIns();
        followDesktopContrast();
        return installGermanQtTranslations();
    }();
    return translated;
}
