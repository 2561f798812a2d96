// Finding the window's controls by their object names, and naming them in messages.
#pragma once

#include "Unit1.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

// The control of the given object name and kind under window, or a fatal error that names the
// control: a test, a tool or a benchmark can do nothing useful without it.
QWidget *findControlOrStop(const QWidget &window, const char *name, const QMetaObject &kind);

template<class T = QWidget>
T *findControl(const QWidget &window, const char *name)
{
    return static_cast<T *>(findControlOrStop(window, name, T::staticMetaObject));
}

// The name by which a message speaks of a control: its object name, or, for the parts that a
// control makes for itself and leaves unnamed (radio items, stepper arrows), its parent's name
// followed by suffix.
QString controlName(const QWidget *widget, const char *suffix);
