// Mends when a line edit's reports of its text reach a screen reader.
// Works around: Orca reads a field's state when it gets round to a report, and takes a field's
// reports of its text, made just before the field has the focus or as it loses it, for reports of
// the focus.
// Seen with Qt 6.4.2 and Orca 43 (the result said without its label, or twice; a field entered by
// Tab said its text and "selected" before its label), and still with Qt 6.8.2 and Orca 48.1 (a
// table row that Alt+B takes the focus from says "Text unselected" after the button).
// Not bound by version: installed wherever the Linux accessibility bus is.
// Still needed by tst_screenreader.py (no "unselected" where the focus leaves a field, the
// result said once with its label); tst_accessibility's fieldsReportTheirTextOnlyWithTheFocus
// holds what it lets through.
#pragma once

// Holds back what a line edit reports of its text, cursor and selection while it is not the focus
// that assistive technology was told of: a field filled before it takes the focus, the selection
// it makes as the focus arrives and drops as the focus leaves. What the field holds a screen
// reader says with the focus. Only on the Linux accessibility bus, where Orca listens. Installed
// once, after the application object exists, passing every event it does not hold back on to the
// handler installed before it; later calls do nothing. Returns whether it is installed.
bool installFocusFirstReports();
