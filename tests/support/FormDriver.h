// Drives the program's window the way a person does: clicks on what is visible, keys into what
// has the focus, OK on the message box.
#pragma once

#include "MessageBoxes.h"
#include "TEdit.h"
#include "TRadioGroup.h"
#include "TUpDown.h"
#include "Unit1.h"
#include "WindowControls.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

class FormDriver
{
public:
    FormDriver();

    bool waitActive() { return QTest::qWaitForWindowActive(form.get()); }

    template<class T = QWidget>
    T *control(const char *name) const
    {
        return findControl<T>(*form, name);
    }

    TEdit *edit(const char *name) const { return control<TEdit>(name); }
    QString text(const char *name) const { return edit(name)->text(); }
    bool shown(const char *name) const { return control(name)->isVisible(); }

    QRadioButton *item(const char *group, int index) const;

    // A click lands only on what a person can see and reach.
    [[nodiscard]] bool click(QWidget *target) const;
    [[nodiscard]] bool click(const char *name) const { return click(control(name)); }
    [[nodiscard]] bool choose(const char *group, int index) const
    {
        return click(item(group, index));
    }
    [[nodiscard]] bool step(TUDBtnType arrow) const
    {
        return click(control<TUpDown>("UpDown1")->arrow(arrow));
    }

    // Types into the field by clicking into it first, as a person would.
    [[nodiscard]] bool typeInto(const char *name, const QString &keys) const;

    // Types characters that have no key of their own on a plain keyboard, one key event each.
    static void typeCharacters(QWidget *target, const QString &characters);

    // Copies a text to the clipboard, as another program would, and pastes it with Ctrl+V.
    [[nodiscard]] bool pasteInto(const char *name, const QString &clipboard) const;

    // Arranges for OK to be pressed on the next message box, and records what it said.
    void answerNextMessageBox();

    // Runs with whatever the setup view holds, answering the message box should one come.
    [[nodiscard]] bool run();
    // Right-clicks into a control and waits for its context menu; null if none opens.
    [[nodiscard]] QMenu *openContextMenu(QWidget *target) const;

    // Brings the fresh window into one of its views: "setup" as it starts, "deciphering" or
    // "pasted" with that item chosen, "result": GEHEIMNACHRICHT enciphered over three rows, or
    // "tables": that result with the block tables shown.
    [[nodiscard]] bool enterView(const QString &view);

    std::unique_ptr<TForm1> form;
    QString messageText;
    QString messageTitle;
    int messageButtons = 0;
};

// Adds a column "view" to the running test's data and a row for each view enterView() knows.
void addViewRows();
