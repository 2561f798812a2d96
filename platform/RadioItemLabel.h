// A radio group's item that names no label of its own.
// Works around: Qt names a group box as the label of every radio button in it, and a screen
// reader that says the group it enters (Orca 43) said the group's name twice, as the panel entered
// and as the item's label, and once more at each arrow key within the group.
// Seen with Qt 6.4.2 and Orca 43; Qt 6.8.2 still names the label, and Orca 48.1 says the group
// from the panel either way, as often with the label as without: kept on both.
// Not bound by version: the radio groups' items always present themselves this way.
// Still needed by tst_screenreader.py, which counts the group's name on entering it and at each
// arrow key; tst_accessibility's radioItemsNameTheirGroupOnlyAsParent holds the relations.
#pragma once

class QAccessibleInterface;
class QRadioButton;

// An item of a radio group as Qt presents a radio button, except that it names no label.
QAccessibleInterface *accessibleRadioItem(QRadioButton *item);
