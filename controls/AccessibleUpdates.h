#pragma once

// Handlers of what the controls report to assistive technology, each installed once at start-up,
// after the application object exists, and each passing every event it does not change on to
// the handler installed before it: a handler installed later sees every event. Later calls do
// nothing.

// Reports a changed name or description of a control to the Linux accessibility bus as AT-SPI
// defines the report, with the new text, where Qt's bridge is known to send the object instead:
// Qt up to 6.4. A screen reader then hears a changed caption of the control it stands on. Returns
// whether the reports are mended in this process.
bool installNameChangeReports();

// Holds back what a line edit reports of its text, cursor and selection while it is not the focus
// that assistive technology was told of: a field filled before it takes the focus, the selection
// it makes as the focus arrives and drops as the focus leaves. A screen reader asks a field for
// its state when it gets round to an event, and would take such a report for one of the focus,
// said before or instead of the field and its label; what the field holds it says with the focus.
// Only on the Linux accessibility bus, where Orca listens. Returns whether it is installed.
bool installFocusFirstReports();
