// What the tests of the window share: their environment and a fresh window for each test function.
#pragma once

#include "FormDriver.h"

#include <QObject>
#include <memory>

// Sets the environment a widget test runs in where it is not set already: Qt's offscreen
// platform, on a screen on which the window keeps its designed place at every scale the tests
// use, and the scale factor, when one is given. So a test program run alone, under a debugger or
// with -functions, runs as it does under CTest. Called before the application object exists.
void useWidgetTestDefaults(const char *scaleFactor = nullptr);

// The fixture of a test of the window: QTest runs these slots for the test classes built on it,
// and calls initMain() from its main before the application object exists.
class WindowTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useWidgetTestDefaults(); }

protected Q_SLOTS:
    // The window, shown and active, with the focus in its text field.
    void init();
    void cleanup();

protected:
    std::unique_ptr<FormDriver> d;
};
