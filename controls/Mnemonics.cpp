/*
 * Turns a plain key press that reaches the window into a click on the button whose caption carries
 * that letter. The filter rebuilds the key as its Alt sequence and compares it with the buttons'
 * mnemonics, taking the first visible, enabled match. Other events pass on unhandled.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

class BareMnemonics final : public QObject
{
public:
    explicit BareMnemonics(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    // Keys that the focused button did not take travel up to the window, where they arrive here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift is let through, so a capital works too; Ctrl, Alt or the keypad modifier rules the
        // key out.
        if ((key->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || !focusOnButton())
            return false;
        // H gives Alt+H, the mnemonic of "&Hilfe".
        const QKeySequence accelerator(Qt::ALT | Qt::Key(key->key()));
        for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled()
                && QKeySequence::mnemonic(button->text()) == accelerator) {
                button->animateClick();
                return true;
            }
        }
        return false;
    }

private:
    bool focusOnButton() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == m_window
            && (qobject_cast<QPushButton *>(focus) || qobject_cast<QRadioButton *>(focus));
    }

    QWidget *m_window;
};

} // namespace

void enableBareMnemonics(QWidget *window)
{
    // The window, as parent, deletes the filter.
    new BareMnemonics(window);
}
