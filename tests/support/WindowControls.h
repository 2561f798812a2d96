// Finding the window's controls by their object names, and naming them in messages.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>

// The fields of block-table rows 1 to 5.
inline constexpr std::array<const char *, 5> BlockRowFields
    = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};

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
