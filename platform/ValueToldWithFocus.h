// A control's value told to a screen reader again as the focus comes back, where it changed while
// the focus was away.
// Works around: Orca 43 hears of a change of value only from the control it stands on, and says
// no change to the value it said last: after the stepper's 2, 3 and a reset to 2 made while the
// focus was elsewhere, the first step, back to 3, was silent.
// Seen with Qt 6.4.2 and Orca 43. Orca 48.1 reads the value with the focus and says nothing of a
// report of the value it has just read.
// Not bound by version: the report goes only where the value changed while the focus was away;
// Orca 43 still says the value once with the focus, Orca 48 nothing more of the report.
// Still needed by tst_screenreader.py (the first step after a reset is heard);
// tst_accessibility's stepperTellsAPositionSetWhileAwayOnceTheFocusReturns holds the report.
#pragma once

#include <optional>

class QWidget;

// What a screen reader last heard of one control's whole-number value: the value the control
// reported while it had the focus.
class ValueToldWithFocus
{
public:
    // The control has reported its value: heard where the control has the focus.
    void reported(const QWidget *control, int value);
    // The focus has come to the control: once Qt has reported the focus, a value other than the
    // one last heard is reported again.
    void focusArrived(QWidget *control);

private:
    std::optional<int> m_heard;
};
