// A line edit's text as one attribute run from its start to its end, carrying its language.
// Works around: Qt reports an empty attribute run at every offset of a line edit's text, and a
// screen reader that builds its line from the runs (Orca 43) reads the field one character short;
// nor has Qt any other place for the field's language.
// Seen with Qt 6.4.2 and Orca 43. Qt 6.8.2 and Orca 48.1 read the empty runs whole, but the run is
// still the only place Qt 6.8 has for the language: kept there for it.
// Not bound by version: the program's line edits always present themselves this way.
// Still needed by tst_screenreader.py (the result read whole and in German); tst_accessibility's
// fieldTextIsOneRunInGerman holds the run.
#pragma once

#include <QString>

class QAccessibleInterface;
class QLineEdit;
class QPoint;
class QRect;

// What the accessible reads and changes of a field: its whole text, which a field may hold beside
// the line edit's own, with the cursor and the selection in it.
class LineEditContent
{
public:
    [[nodiscard]] virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    [[nodiscard]] virtual int cursorPosition() const = 0;
    virtual void setCursorPosition(int position) = 0;
    [[nodiscard]] virtual bool hasSelectedText() const = 0;
    [[nodiscard]] virtual int selectionStart() const = 0;
    [[nodiscard]] virtual int selectionEnd() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual void deselect() = 0;
    [[nodiscard]] virtual int cursorPositionAt(const QPoint &position) = 0;
    // The character's place in the field, in the field's coordinates; empty where it is not shown.
    [[nodiscard]] virtual QRect characterRect(int offset) const = 0;

protected:
    ~LineEditContent() = default;
};

// A line edit as Qt presents one, except for its one run of attributes with its language.
QAccessibleInterface *accessibleLineEdit(QLineEdit *edit, LineEditContent *content);
