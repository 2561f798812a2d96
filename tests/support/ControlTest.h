// What the tests of the control kinds share: a small window of their own for each test function.
#pragma once

#include "WidgetTest.h"

#include <QWidget>
#include <memory>

// The fixture of a test of a control kind.
class ControlTest : public WidgetTest
{
    Q_OBJECT

protected:
    // An empty window the test puts its control on, and an empty clipboard.
    void init() override;
    void cleanup() override;

    std::unique_ptr<QWidget> m_window;
};
