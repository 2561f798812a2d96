#include "TEdit.h"

#include "DesktopContrast.h"
#include "FocusRing.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// The code of a key that types a control character. Derived from the key and its modifiers,
// because what a key event carries as text differs between platforms and input methods.
std::optional<char32_t> controlCode(const QKeyEvent *event)
{
    // Only the keys that type a control character: Shift+Insert, Ctrl+Insert and Shift+Delete
    // paste, copy and cut as well but type nothing, so they stay the field's own.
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

// The keys of the standard context menu's items, by the items' names.
const struct
{
    const char *item;
    QKeySequence::StandardKey keys;
} MenuKeys[] = {
    {"edit-undo", QKeySequence::Undo},   {"edit-redo", QKeySequence::Redo},
    {"edit-cut", QKeySequence::Cut},     {"edit-copy", QKeySequence::Copy},
    {"edit-paste", QKeySequence::Paste}, {"select-all", QKeySequence::SelectAll},
};

// A key a person would press for the item: one on a PC keyboard (Sun's F14 for Undo or F18 for
// Paste is on none), and for Paste one that takes the clipboard (on X11, Ctrl+Shift+Insert pastes
// the selection).
bool isPcKey(const QKeySequence &keys, QKeySequence::StandardKey item)
{
    const Qt::Key key = keys[0].key();
    if (key >= Qt::Key_F13 && key <= Qt::Key_F35)
        return false;
    return !(item == QKeySequence::Paste && key == Qt::Key_Insert
             && keys[0].keyboardModifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Whether a text needs shaping to be drawn right: combining marks, the scripts whose letters join,
// reorder or stack, and emoji sequences all lie at U+0300 and above.
bool needsShaping(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() >= 0x300; });
}

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    shapeOnlyWhereNeeded();
    connect(this, &QLineEdit::textChanged, this, &TEdit::shapeOnlyWhereNeeded);
}

// Shaping is a third of the time a long text takes from setText to the screen. A text that needs
// none is laid out without, which also leaves out kerning and ligatures, as a Windows edit field
// does. A change in either direction lays the text out once more.
void TEdit::shapeOnlyWhereNeeded()
{
    QFont shown = font();
    const QFont::StyleStrategy strategy = shown.styleStrategy();
    const QFont::StyleStrategy wanted = needsShaping(text())
        ? QFont::StyleStrategy(strategy & ~QFont::PreferNoShaping)
        : QFont::StyleStrategy(strategy | QFont::PreferNoShaping);
    if (wanted == strategy)
        return;
    shown.setStyleStrategy(wanted);
    setFont(shown);
}

// A font set on the field later, by the form or a change of theme, keeps the choice.
void TEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        shapeOnlyWhereNeeded();
    QLineEdit::changeEvent(event);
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

void TEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    const bool edged = hasFrame() && inDesktopHighContrast();
    if (!edged && !hasFocus())
        return;
    QPainter painter(this);
    if (edged)
        paintHighContrastEdge(painter, this);
    if (hasFocus())
        paintFocusRing(painter, this, rect());
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    nameWorkingKeys(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The standard menu names, beside each item, the first of its keys. With a key filter, a key that
// types a control character goes to the filter and not to the item, so the filtered field names
// the first key that types nothing (Shift+Insert for pasting), or none (for undoing). The items
// are known by the key written beside them, and get the names later Qt versions give them.
void TEdit::nameWorkingKeys(QMenu *menu) const
{
    const bool filtered = isSignalConnected(QMetaMethod::fromSignal(&TEdit::keyPress));
    for (QAction *action : menu->actions()) {
        const QString named = action->text().section(QLatin1Char('\t'), 1);
        for (const auto &item : MenuKeys) {
            if (named.isEmpty()
                || named != QKeySequence(item.keys).toString(QKeySequence::NativeText))
                continue;
            QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            for (const QKeySequence &keys : QKeySequence::keyBindings(item.keys)) {
                const QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers());
                if (isPcKey(keys, item.keys) && !isAccelerator(&press)
                    && !(filtered && controlCode(&press))) {
                    text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
                    break;
                }
            }
            action->setText(text);
            action->setObjectName(QLatin1String(item.item));
        }
    }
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
