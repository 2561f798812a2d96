// What the tests of the control kinds share: a small window of their own for each test function.
#pragma once

#include "WindowTest.h"

#include <QObject>
#include <QWidget>
#include <memory>

// The fixture of a test of a control kind: QTest runs these slots for the test classes built on
// it, and calls initMain() from its main before the application object exists.
class ControlTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useWidgetTestDefaults(); }

protected Q_SLOTS:
    // An empty window the test puts its control on, and an empty clipboard.
    void init();
    void cleanup();

protected:
    std::unique_ptr<QWidget> m_window;
};
