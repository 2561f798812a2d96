/*
 * Looks controls up by object name and kind, and words the messages about them.
 */
#include "WindowControls.h"

#include <QTest>
#include <QtGlobal>

QWidget *findControlOfKind(const QWidget &window, const char *name, const QMetaObject &kind)
{
    QWidget *found = window.findChild<QWidget *>(QLatin1String(name));
    // A control of the right name but another kind counts as missing; derived classes are
    // accepted.
    return found && kind.cast(found) ? found : nullptr;
}

void reportMissingControl(const char *name, const QMetaObject &kind)
{
    const QByteArray message
        = QByteArray("the window has no control ") + name + " of the kind " + kind.className();
    if (!QTest::currentTestFunction())
        qFatal("%s", message.constData());
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

QString controlName(const QWidget *widget, const char *suffix)
{
    // An unnamed widget must have a parent, which is dereferenced here.
    return widget->objectName().isEmpty()
        ? widget->parentWidget()->objectName() + QLatin1String(suffix)
        : widget->objectName();
}
