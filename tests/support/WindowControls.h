// Finding the window's controls by their object names, and naming them in messages.
#pragma once

#include "Unit1.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

// The control of the given object name and kind under window, or nothing.
QWidget *findControlOfKind(const QWidget &window, const char *name, const QMetaObject &kind);

// Says that the window has no such control: in a test function as a failure of that function,
// elsewhere (a tool, a benchmark, which can do nothing useful without it) as a fatal error.
void reportMissingControl(const char *name, const QMetaObject &kind);

// The control of the given object name and kind under window. Where there is none, the failure
// is reported, and a hidden stand-in of that kind lets the failed test function run on to its end
// and the other test functions after it, instead of dereferencing nothing.
template<class T = QWidget>
T *findControl(const QWidget &window, const char *name)
{
    if (QWidget *found = findControlOfKind(window, name, T::staticMetaObject))
        return static_cast<T *>(found);
    reportMissingControl(name, T::staticMetaObject);
    auto *standIn = new T(const_cast<QWidget *>(&window));
    standIn->hide();
    return standIn;
}

// The name by which a message speaks of a control: its object name, or, for the parts that a
// control makes for itself and leaves unnamed (radio items, stepper arrows), its parent's name
// followed by suffix.
QString controlName(const QWidget *widget, const char *suffix);
