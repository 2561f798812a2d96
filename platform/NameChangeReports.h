// Mends what Qt's accessibility bridge reports of a changed name or description.
// Works around: Qt's bridge on the Linux accessibility bus sends such a change with the object
// where AT-SPI puts the new text, and Orca says nothing of a button's new caption.
// Seen with Qt 6.4.2 and Orca 43; not with Qt 6.8.2 and Orca 48.1, which says the caption alone.
// Bound at run time: installed only where the Qt the program runs on is older than 6.5
// (QLibraryInfo::version()), and only on the Linux accessibility bus.
// Still needed, where it is installed, by tst_screenreader.py: the block tables' toggle says its
// new caption when Alt+B presses it.
#pragma once

// Reports a changed name or description of a control to the Linux accessibility bus as AT-SPI
// defines the report, with the new text, where Qt's bridge is known to send the object instead:
// Qt up to 6.4. A screen reader then hears a changed caption of the control it stands on. Returns
// whether the reports are mended in this process. Installed once, after the application object
// exists, passing every event it does not change on to the handler installed before it: a handler
// installed later sees every event. Later calls do nothing.
bool installNameChangeReports();
