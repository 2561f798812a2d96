// Mends when a line edit's reports of its text reach a screen reader.
// Works around: Orca takes a field's text reports, made before the field has the focus or as it
// loses it, for reports of the focus.
// Seen with Qt 6.4.2 and Orca 43, and still with Qt 6.8.2 and Orca 48.1.
// Not bound by version: installed wherever the Linux accessibility bus is.
// Still needed by tst_screenreader.py (no "unselected" where the focus leaves a field);
// tst_accessibility's fieldsReportTheirTextOnlyWithTheFocus holds what it lets through.

#include "FocusFirstTextReports.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

#ifdef GARTENZAUN_ATSPI
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Where no handler stood before, Qt itself hands the event to the platform's bridge.
void passOn(QAccessible::UpdateHandler previous, QAccessibleEvent *event)
{
    if (previous)
        previous(event);
    else if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility *bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
}

QAccessible::UpdateHandler beforeFocusFirst = nullptr;
QPointer<QObject> reportedFocus;

bool aboutTheText(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return true;
    default:
        return false;
    }
}

// Seen with Qt 6.4.2 and Orca 43: the result said without its label, or twice, and a field entered
// by Tab said its text and "selected" before its label. Still seen with Qt 6.8.2 and Orca 48.1,
// where a table row that Alt+B takes the focus from says "Text unselected" after the button.
void reportFocusFirst(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        reportedFocus = event->object();
    auto *edit = qobject_cast<QLineEdit *>(event->object());
    if (edit && aboutTheText(event->type()) && (edit != reportedFocus || !edit->hasFocus()))
        return;
    passOn(beforeFocusFirst, event);
}

} // namespace

bool installFocusFirstReports()
{
    static const bool installed = [] {
        beforeFocusFirst = QAccessible::installUpdateHandler(reportFocusFirst);
        return true;
    }();
    return installed;
}

#else

bool installFocusFirstReports()
{
    return false;
}

#endif
