// What the fixtures of the widget tests share: their environment, and the order of a test.
#pragma once

#include <QObject>

// Sets the environment a widget test runs in where it is not set already: Qt's offscreen
// platform, on a screen on which the window keeps its designed place at every scale the tests
// use, and the scale factor, when one is given. So a test program run alone, under a debugger or
// with -functions, runs as it does under CTest. Called before the application object exists.
void useWidgetTestDefaults(const char *scaleFactor = nullptr);

// A fixture of the widget tests: QTest calls initMain() from the main of a test class built on
// it, before the application object exists, and runs init() before and cleanup() after each of
// its test functions, which makes afresh what the function starts from and then drops it,
// whatever the function left behind. A test class's own init() or cleanup() calls its fixture's.
class WidgetTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useWidgetTestDefaults(); }

protected Q_SLOTS:
    virtual void init() = 0;
    virtual void cleanup() = 0;
};
