// A control's value told again as the focus comes back, where it changed while the focus was away.
// Works around: Orca 43 says no change to the value it said last, and hears of a change only from
// the control it stands on.
// Seen with Qt 6.4.2 and Orca 43; Orca 48.1 reads the value with the focus.
// Not bound by version: told only where the value changed while the focus was away.
// Still needed by tst_screenreader.py (the first step after a reset is heard).

#include "ValueToldWithFocus.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

void ValueToldWithFocus::reported(const QWidget *control, int value)
{
    if (control->hasFocus())
        m_heard = value;
}

// Qt reports the focus after the widget's focus-in handler has run: the value follows it.
void ValueToldWithFocus::focusArrived(QWidget *control)
{
    QMetaObject::invokeMethod(
        control,
        [this, control] {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QAccessibleValueInterface *value = accessible ? accessible->valueInterface() : nullptr;
            if (!value || !control->hasFocus() || !m_heard)
                return;
            const int now = value->currentValue().toInt();
            if (now == *m_heard)
                return;
            m_heard = now;
            QAccessibleValueChangeEvent changed(control, now);
            QAccessible::updateAccessibility(&changed);
        },
        Qt::QueuedConnection);
}
