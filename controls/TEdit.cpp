#include "TEdit.h"

#include <QKeyEvent>
#include <limits>
#include <optional>

namespace {

// The code of a key that types a control character. Derived from the key and its modifiers,
// because what a key event carries as text differs between platforms and input methods.
std::optional<char32_t> controlCode(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste))
        return 22;
    if (event->matches(QKeySequence::Copy))
        return 3;
    if (event->matches(QKeySequence::Cut))
        return 24;

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Backspace:
        return ctrl ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (ctrl && !alt && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return char32_t(event->key() - Qt::Key_A + 1);
    return std::nullopt;
}

// Alt with a letter selects a control by its accelerator; it types nothing. On macOS the Option
// key types characters, and accelerators are not used.
bool isAccelerator(const QKeyEvent *event)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(event);
    return false;
#else
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
#endif
}

// Whether the line edit would insert the event's text: this is the text typing produces.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1);
}

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<char32_t> code = controlCode(event)) {
        char32_t key = *code;
        Q_EMIT keyPress(key);
        if (key == *code)
            QLineEdit::keyPressEvent(event);
        else if (key != 0)
            insert(QString::fromUcs4(&key, 1));
        event->accept();
        return;
    }
    if (isAccelerator(event)) {
        event->ignore();
        return;
    }
    if (!typesText(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QString text = filtered(event->text());
    if (text == event->text()) {
        QLineEdit::keyPressEvent(event);
    } else if (!text.isEmpty()) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), text,
                           event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&replaced);
    }
    event->accept();
}

// An input method commits what the user typed with it: that is typing too.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString text = filtered(event->commitString());
    if (text == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(text, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replaced);
}

QString TEdit::filtered(const QString &typed)
{
    QString kept;
    for (const char32_t typedKey : typed.toUcs4()) {
        char32_t key = typedKey;
        Q_EMIT keyPress(key);
        if (key != 0)
            kept += QString::fromUcs4(&key, 1);
    }
    return kept;
}
