#include "WindowControls.h"

#include <QtGlobal>

QWidget *findControlOrStop(const QWidget &window, const char *name, const QMetaObject &kind)
{
    QWidget *found = window.findChild<QWidget *>(QLatin1String(name));
    if (!found || !kind.cast(found))
        qFatal("the window has no control %s of the kind %s", name, kind.className());
    return found;
}

QString controlName(const QWidget *widget, const char *suffix)
{
    return widget->objectName().isEmpty()
        ? widget->parentWidget()->objectName() + QLatin1String(suffix)
        : widget->objectName();
}
