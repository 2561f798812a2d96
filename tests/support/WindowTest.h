// What the tests of the window share: their environment and a fresh window for each test function.
#pragma once

#include "FormDriver.h"
#include "WidgetTest.h"

#include <memory>

// The fixture of a test of the window.
class WindowTest : public WidgetTest
{
    Q_OBJECT

protected:
    // The window, shown and active, with the focus in its text field.
    void init() override;
    void cleanup() override;

    std::unique_ptr<FormDriver> d;
};
