/*
 * Turns control names into simulated mouse and key events on one live form. Typing, pasting and
 * running all go through click(), whose result tells a test whether the step could happen at all.
 * enterView() chains these steps and expects a freshly built form.
 */
#include "FormDriver.h"

#include "StartUp.h"

namespace {

// The process's set-up comes before the first window, as at the program's start.
std::unique_ptr<TForm1> startedForm()
{
    prepareApplication();
    return std::make_unique<TForm1>();
}

} // namespace

FormDriver::FormDriver()
    : form(startedForm())
{
    form->show();
}

QRadioButton *FormDriver::item(const char *group, int index) const
{
    // An index out of range gives null, which click() answers with false.
    return control<TRadioGroup>(group)->findChildren<QRadioButton *>().value(index);
}

bool FormDriver::click(QWidget *target) const
{
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    return true;
}

bool FormDriver::typeInto(const char *name, const QString &keys) const
{
    TEdit *field = edit(name);
    if (!click(field))
        return false;
    QTest::keyClicks(field, keys);
    return true;
}

void FormDriver::typeCharacters(QWidget *target, const QString &characters)
{
    // Converting to UCS-4 keeps a character that takes two UTF-16 units together as one key event.
    for (const char32_t ch : characters.toUcs4())
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&ch, 1),
                            Qt::NoModifier);
}

bool FormDriver::pasteInto(const char *name, const QString &clipboard) const
{
    TEdit *field = edit(name);
    if (!click(field))
        return false;
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    return true;
}

void FormDriver::answerNextMessageBox()
{
    // Emptied first, so that when no box opens the fields do not repeat what an earlier one said.
    messageText.clear();
    messageTitle.clear();
    messageButtons = 0;
    // The form dies with the driver that the answer writes to.
    pressOkOnNextMessageBox(form.get(), [this](const QMessageBox &box) {
        messageText = box.text();
        messageTitle = box.windowTitle();
        messageButtons = int(box.buttons().size());
    });
}

bool FormDriver::run()
{
    // Queued before the click: a modal box opened by it runs its own event loop and would hold
    // click() until something closes it.
    answerNextMessageBox();
    return click("Button1");
}

QMenu *FormDriver::openContextMenu(QWidget *target) const
{
    // Through the window, where a right click turns into a context menu request.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      target->mapTo(form.get(), target->rect().center()));
    // While no popup is active, or one that is not a menu, the cast gives null and the wait goes
    // on until it times out.
    QMenu *menu = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
    return opened ? menu : nullptr;
}

bool FormDriver::enterView(const QString &view)
{
    if (view == QLatin1String("setup"))
        return true;
    if (view == QLatin1String("deciphering"))
        return choose("RadioGroup1", 1);
    if (view == QLatin1String("pasted"))
        return choose("RadioGroup2", 1);
    // The chain stops at the first step that fails. One arrow click takes the row count from its
    // starting 2 to 3.
    if (view == QLatin1String("result"))
        return typeInto("Edit1", QStringLiteral("GEHEIMNACHRICHT")) && step(btNext) && run()
            && shown("Edit6");
    if (view == QLatin1String("tables"))
        return enterView(QStringLiteral("result")) && click("BitBtn3") && shown("GroupBox2");
    return false;
}

void addViewRows()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("setup") << "setup";
    QTest::newRow("deciphering") << "deciphering";
    QTest::newRow("result with tables") << "tables";
    QTest::newRow("pasted source") << "pasted";
}
