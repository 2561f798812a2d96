// Drives the program's window the way a person does: clicks on what is visible, keys into what
// has the focus, OK on the message box.
#pragma once

#include "TEdit.h"
#include "TRadioGroup.h"
#include "TUpDown.h"
#include "Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

class FormDriver
{
public:
    FormDriver()
        : form(std::make_unique<TForm1>())
    {
        form->show();
    }

    bool waitActive() { return QTest::qWaitForWindowActive(form.get()); }

    template<class T = QWidget>
    T *control(const char *name) const
    {
        T *found = form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("the window has no control %s of the expected kind", name);
        return found;
    }

    TEdit *edit(const char *name) const { return control<TEdit>(name); }
    QString text(const char *name) const { return edit(name)->text(); }
    bool shown(const char *name) const { return control(name)->isVisible(); }

    QRadioButton *item(const char *group, int index) const
    {
        return control<TRadioGroup>(group)->findChildren<QRadioButton *>().value(index);
    }

    // A click lands only on what a person can see and reach.
    [[nodiscard]] bool click(QWidget *target) const
    {
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        return true;
    }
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
    [[nodiscard]] bool typeInto(const char *name, const QString &keys) const
    {
        TEdit *field = edit(name);
        if (!click(field))
            return false;
        QTest::keyClicks(field, keys);
        return true;
    }

    // Types characters that have no key of their own on a plain keyboard, one key event each.
    static void typeCharacters(QWidget *target, const QString &characters)
    {
        for (const char32_t ch : characters.toUcs4())
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&ch, 1),
                                Qt::NoModifier);
    }

    // Copies a text to the clipboard, as another program would, and pastes it with Ctrl+V.
    [[nodiscard]] bool pasteInto(const char *name, const QString &clipboard) const
    {
        TEdit *field = edit(name);
        if (!click(field))
            return false;
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return true;
    }

    // Arranges for OK to be pressed on the next message box, and records what it said.
    void answerNextMessageBox()
    {
        messageText.clear();
        messageTitle.clear();
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            messageText = box->text();
            messageTitle = box->windowTitle();
            messageButtons = int(box->buttons().size());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }

    // Runs with whatever the setup view holds, answering the message box should one come.
    [[nodiscard]] bool run()
    {
        answerNextMessageBox();
        return click("Button1");
    }

    // Brings the fresh window into one of its views: "setup" as it starts, "deciphering" or
    // "pasted" with that item chosen, or "result": GEHEIMNACHRICHT enciphered over three rows,
    // with the block tables shown.
    [[nodiscard]] bool enterView(const QString &view)
    {
        if (view == QLatin1String("setup"))
            return true;
        if (view == QLatin1String("deciphering"))
            return choose("RadioGroup1", 1);
        if (view == QLatin1String("pasted"))
            return choose("RadioGroup2", 1);
        if (view == QLatin1String("result"))
            return typeInto("Edit1", QStringLiteral("GEHEIMNACHRICHT")) && step(btNext) && run()
                && click("BitBtn3") && shown("GroupBox2");
        return false;
    }

    std::unique_ptr<TForm1> form;
    QString messageText;
    QString messageTitle;
    int messageButtons = 0;
};
