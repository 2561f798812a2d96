#include "WindowTest.h"

#include <QCoreApplication>
#include <QTest>

void WindowTest::init()
{
    // Qt Test has styles and fonts assume 96 dpi whatever the screen says; the window is tested
    // at the density the program finds.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    d = std::make_unique<FormDriver>();
    QVERIFY(d->waitActive());
}

void WindowTest::cleanup()
{
    d.reset();
}
