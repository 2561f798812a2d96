#include "TEdit.h"

#include "Accessible.h"
#include "Application.h"
#include "ClipboardText.h"
#include "DesktopContrast.h"
#include "FocusRing.h"
#include "LoneSurrogates.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <new>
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

// The characters of a text that need shaping to be drawn right: combining marks, the scripts whose
// letters join, reorder or stack, and emoji sequences all lie at U+0300 and above.
qsizetype shapedCharacters(QStringView text)
{
    return std::count_if(text.cbegin(), text.cend(),
                         [](QChar ch) { return ch.unicode() >= 0x300; });
}

// A line edit's margins round its text inside the contents, and the characters it shows as
// spaces so that a font without them draws no boxes.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

QString displayed(QStringView text)
{
    QString shown = text.toString();
    for (QChar &ch : shown) {
        if ((ch.unicode() < 0x20 && ch.unicode() != 0x09) || ch == QChar::LineSeparator
            || ch == QChar::ParagraphSeparator)
            ch = QChar(0x20);
    }
    return shown;
}

// How much of a long text round the view is laid out besides what the view shows: enough for
// the letters at its edges to be shaped with their neighbours, and for a step of the cursor or a
// drag of the mouse to land in laid-out text.
constexpr int ShapingMargin = 64;
constexpr int FirstReach = 512;
constexpr int MostLaidOut = 1 << 16;

// A place that splits no character in two: not between the halves of a surrogate pair.
int wholeCharacterAt(const QString &text, int position)
{
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate()
        && text.at(position - 1).isHighSurrogate())
        return position - 1;
    return position;
}

// A copied text, which another application may ask for in another encoding long after it was
// copied: where there is no memory for that, it gets nothing, and the field keeps its text.
class CopiedText final : public QMimeData
{
public:
    explicit CopiedText(const QString &text) { setText(text); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        try {
            const QVariant data = QMimeData::retrieveData(mimeType, type);
            if (type.id() == QMetaType::QByteArray && data.metaType().id() == QMetaType::QString)
                return data.toString().toUtf8();
            return data;
        } catch (const std::bad_alloc &) {
            return QVariant();
        }
    }
};

// The clipboard a paste key pastes from: on X11, Ctrl+Shift+Insert pastes the selection, as in
// the line edit.
QClipboard::Mode pasteMode(const QKeyEvent *event)
{
    return QGuiApplication::clipboard()->supportsSelection() && event->key() == Qt::Key_Insert
            && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
        ? QClipboard::Selection
        : QClipboard::Clipboard;
}

bool isWindowsKeyboard()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // A long text is not the line edit's, so only the field's own accessible reads it.
    installAccessibleKinds();
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LoneSurrogateValidator(this));
    shapeOnlyWhereNeeded();
    connect(this, &QLineEdit::textChanged, this, &TEdit::shapeOnlyWhereNeeded);
    // Text that reaches the line edit past the field while the field holds a long one, as the
    // context menu's control characters do, joins the field's text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Taken once the line edit is done with its change, which it is still making here.
        if (m_long && !QLineEdit::text().isEmpty())
            QMetaObject::invokeMethod(this, &TEdit::absorbLineEditText, Qt::QueuedConnection);
    });
}

TEdit::~TEdit() = default;

// Shaping is a third of the time a long text takes from setText to the screen. A text that needs
// none is laid out without, which also leaves out kerning and ligatures, as a Windows edit field
// does. A change in either direction lays the text out once more.
void TEdit::shapeOnlyWhereNeeded()
{
    QFont shown = font();
    const QFont::StyleStrategy strategy = shown.styleStrategy();
    const QFont::StyleStrategy wanted = textNeedsShaping()
        ? QFont::StyleStrategy(strategy & ~QFont::PreferNoShaping)
        : QFont::StyleStrategy(strategy | QFont::PreferNoShaping);
    if (wanted == strategy)
        return;
    shown.setStyleStrategy(wanted);
    setFont(shown);
}

bool TEdit::textNeedsShaping() const
{
    return m_long ? m_shapedCharacters > 0 : shapedCharacters(QLineEdit::text()) > 0;
}

// A font set on the field later, by the form or a change of theme, keeps the choice.
void TEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        shapeOnlyWhereNeeded();
        m_view.laidOut = false;
    }
    QLineEdit::changeEvent(event);
}

// -- The text and its functions, whoever holds it

QString TEdit::text() const
{
    return m_long ? m_long->text() : QLineEdit::text();
}

void TEdit::setText(const QString &given)
{
    const QString text = withLoneSurrogatesReplaced(given);
    if (text.size() <= LongText) {
        if (m_long)
            giveBackShortText(text);
        else
            QLineEdit::setText(text);
        return;
    }
    if (!m_long)
        takeLongText();
    const QString old = m_long->text();
    m_long->setText(text);
    m_shapedCharacters = shapedCharacters(text);
    resetView();
    if (QAccessible::isActive()) {
        if (old.isEmpty()) {
            QAccessibleTextInsertEvent event(this, 0, text);
            event.setCursorPosition(m_long->cursor());
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, 0, old, text);
            event.setCursorPosition(m_long->cursor());
            QAccessible::updateAccessibility(&event);
        }
    }
    finishChange(false);
}

int TEdit::cursorPosition() const
{
    return m_long ? m_long->cursor() : QLineEdit::cursorPosition();
}

void TEdit::setCursorPosition(int position)
{
    if (!m_long) {
        QLineEdit::setCursorPosition(position);
        return;
    }
    longMoveCursor(position, false);
}

bool TEdit::hasSelectedText() const
{
    return m_long ? m_long->hasSelection() : QLineEdit::hasSelectedText();
}

QString TEdit::selectedText() const
{
    return m_long ? m_long->selectedText() : QLineEdit::selectedText();
}

int TEdit::selectionStart() const
{
    return m_long ? m_long->selectionStart() : QLineEdit::selectionStart();
}

int TEdit::selectionEnd() const
{
    return m_long ? m_long->selectionEnd() : QLineEdit::selectionEnd();
}

int TEdit::selectionLength() const
{
    return m_long ? (m_long->hasSelection() ? m_long->selectionEnd() - m_long->selectionStart() : 0)
                  : QLineEdit::selectionLength();
}

void TEdit::setSelection(int start, int length)
{
    if (!m_long) {
        QLineEdit::setSelection(start, length);
        return;
    }
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    m_long->setSelection(start, length);
    finishChange();
}

void TEdit::deselect()
{
    if (!m_long) {
        QLineEdit::deselect();
        return;
    }
    m_long->deselect();
    finishChange();
}

void TEdit::selectAll()
{
    if (!m_long) {
        QLineEdit::selectAll();
        return;
    }
    m_long->selectAll();
    finishChange();
}

void TEdit::insert(const QString &text)
{
    if (!m_long && !wouldBeLong(text.size())) {
        QLineEdit::insert(text);
        return;
    }
    withinMemory([&] {
        if (!m_long)
            takeLongText();
        m_long->insert(withLoneSurrogatesReplaced(text));
        finishChange();
    });
}

// A change to a long text that needs more memory than there is leaves the text as it was, and
// the field says so.
void TEdit::withinMemory(const std::function<void()> &change)
{
    try {
        change();
    } catch (const std::bad_alloc &) {
        if (m_long)
            finishChange();
        Application::OutOfMemoryMessage();
    }
}

void TEdit::clear()
{
    if (!m_long) {
        QLineEdit::clear();
        return;
    }
    m_long->setSelection(0, m_long->size());
    m_long->removeSelection();
    finishChange(false);
}

void TEdit::end(bool mark)
{
    if (!m_long)
        QLineEdit::end(mark);
    else
        longMoveCursor(m_long->size(), mark);
}

void TEdit::home(bool mark)
{
    if (!m_long)
        QLineEdit::home(mark);
    else
        longMoveCursor(0, mark);
}

void TEdit::backspace()
{
    if (!m_long) {
        QLineEdit::backspace();
        return;
    }
    m_long->backspace();
    finishChange();
}

void TEdit::del()
{
    if (!m_long) {
        QLineEdit::del();
        return;
    }
    m_long->del();
    finishChange();
}

void TEdit::undo()
{
    if (!m_long) {
        QLineEdit::undo();
        return;
    }
    if (isReadOnly())
        return;
    withinMemory([this] {
        m_long->undo();
        m_shapedCharacters = shapedCharacters(m_long->text());
        finishChange();
    });
}

void TEdit::redo()
{
    if (!m_long) {
        QLineEdit::redo();
        return;
    }
    if (isReadOnly())
        return;
    withinMemory([this] {
        m_long->redo();
        m_shapedCharacters = shapedCharacters(m_long->text());
        finishChange();
    });
}

bool TEdit::isUndoAvailable() const
{
    return m_long ? !isReadOnly() && m_long->isUndoAvailable() : QLineEdit::isUndoAvailable();
}

bool TEdit::isRedoAvailable() const
{
    return m_long ? !isReadOnly() && m_long->isRedoAvailable() : QLineEdit::isRedoAvailable();
}

void TEdit::cut()
{
    if (!m_long) {
        QLineEdit::cut();
        return;
    }
    if (isReadOnly() || !m_long->hasSelection())
        return;
    copy();
    m_long->removeSelection();
    finishChange();
}

void TEdit::copy() const
{
    if (!m_long)
        QLineEdit::copy();
    else
        copyTo(QClipboard::Clipboard);
}

void TEdit::paste()
{
    if (isReadOnly())
        return;
    pasteFrom(QClipboard::Clipboard);
}

void TEdit::copyTo(QClipboard::Mode mode) const
{
    const QString selected = selectedText();
    if (!selected.isEmpty() && echoMode() == QLineEdit::Normal)
        QGuiApplication::clipboard()->setMimeData(new CopiedText(selected), mode);
}

void TEdit::pasteFrom(QClipboard::Mode mode)
{
    if (pastedItself(mode))
        return;
    if (mode == QClipboard::Clipboard)
        QLineEdit::paste();
    else
        QLineEdit::insert(QGuiApplication::clipboard()->text(mode));
}

// A paste that leaves the text short is the line edit's own, a step of its own to undo, as an
// insert could not be; but the line edit's paste drops a leading U+FEFF (ClipboardText.h), so a
// text that begins with one is inserted with it. A paste that makes the text long is the
// field's. Returns whether the paste is made, or could not be for want of memory, so that the
// line edit is not to make it.
bool TEdit::pastedItself(QClipboard::Mode mode)
{
    if (isReadOnly())
        return true;
    bool taken = true;
    withinMemory([&] {
        const QString pasted = clipboardText(mode);
        if (m_long || wouldBeLong(pasted.size()))
            pasteLong(pasted);
        else if (pasted.startsWith(QChar(0xFEFF)))
            QLineEdit::insert(pasted);
        else
            taken = false;
    });
    return taken;
}

void TEdit::pasteLong(const QString &pasted)
{
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    if (!m_long)
        takeLongText();
    m_long->separate();
    m_long->insert(withLoneSurrogatesReplaced(pasted));
    m_long->separate();
    finishChange();
}

bool TEdit::wouldBeLong(qsizetype added) const
{
    return QLineEdit::text().size() - QLineEdit::selectedText().size() + added > LongText;
}

// -- Handing the text over between the line edit and the field

// The line edit's text, cursor and selection become the field's. Its steps to undo stay behind:
// the field's own begin with the change that made the text long.
void TEdit::takeLongText()
{
    auto buffer = std::make_unique<EditBuffer>(static_cast<EditBuffer::Listener &>(*this));
    const QString shortText = QLineEdit::text();
    const int cursor = QLineEdit::cursorPosition();
    buffer->setText(shortText, cursor);
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        const int length = QLineEdit::selectionLength();
        if (cursor == start)
            buffer->setSelection(start + length, -length);
        else
            buffer->setSelection(start, length);
    }
    buffer->takeTextChange();
    buffer->takeSelectionChange();
    m_shapedCharacters = shapedCharacters(shortText);
    {
        const QSignalBlocker quiet(this);
        QLineEdit::setText(QString());
    }
    m_long = std::move(buffer);
    m_lastCursor = m_long->cursor();
    resetView();
    m_edited = false;
    if (hasFocus()) {
        setCursorVisible(true);
        restartBlinking();
    }
}

// A short text set anew goes back to the line edit, which starts its steps to undo afresh, as a
// text set on it always does.
void TEdit::giveBackShortText(const QString &text)
{
    const QString old = m_long->text();
    const int oldCursor = m_long->cursor();
    m_long.reset();
    resetView();
    stopBlinking();
    if (QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(this, 0, old);
        event.setCursorPosition(0);
        QAccessible::updateAccessibility(&event);
    }
    QLineEdit::setText(text);
    if (text.isEmpty()) {
        // The line edit held nothing already and tells of no change.
        Q_EMIT textChanged(text);
    }
    if (oldCursor != QLineEdit::cursorPosition())
        Q_EMIT cursorPositionChanged(oldCursor, QLineEdit::cursorPosition());
    update();
}

void TEdit::absorbLineEditText()
{
    if (!m_long || QLineEdit::text().isEmpty())
        return;
    QString stray;
    {
        const QSignalBlocker quiet(this);
        stray = QLineEdit::text();
        QLineEdit::setText(QString());
    }
    m_long->insert(stray);
    finishChange();
}

// After every change to a long text: what a line edit tells after one.
void TEdit::finishChange(bool edited)
{
    EditBuffer &buffer = *m_long;
    if (buffer.takeTextChange()) {
        m_view.laidOut = false;
        if (edited)
            m_edited = true;
        const QString now = buffer.text();
        if (edited)
            Q_EMIT textEdited(now);
        Q_EMIT textChanged(now);
        if (!m_long)
            return;
    }
    if (buffer.takeSelectionChange()) {
        if (m_preedit.isEmpty()) {
            QStyleOptionFrame option;
            initStyleOption(&option);
            setCursorVisible(buffer.hasSelection() ? style()->styleHint(
                                 QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                                                   : hasFocus());
        }
        Q_EMIT selectionChanged();
        if (QAccessible::isActive()) {
            QAccessibleTextSelectionEvent event(this, buffer.selectionStart(),
                                                buffer.selectionEnd());
            event.setCursorPosition(buffer.cursor());
            QAccessible::updateAccessibility(&event);
        }
    }
    if (buffer.cursor() != m_lastCursor) {
        const int old = std::exchange(m_lastCursor, buffer.cursor());
        Q_EMIT cursorPositionChanged(old, m_lastCursor);
        if (QAccessible::isActive() && !buffer.hasSelection()) {
            QAccessibleTextCursorEvent event(this, m_lastCursor);
            QAccessible::updateAccessibility(&event);
        }
    }
    updateMicroFocus();
    update();
}

void TEdit::inserted(int position, const QString &text)
{
    m_shapedCharacters += shapedCharacters(text);
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent event(this, position, text);
        QAccessible::updateAccessibility(&event);
    }
}

void TEdit::removed(int position, const QString &text)
{
    m_shapedCharacters -= shapedCharacters(text);
    if (QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(this, position, text);
        QAccessible::updateAccessibility(&event);
    }
}

void TEdit::longMoveCursor(int position, bool mark)
{
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    m_long->moveCursor(position, mark);
    finishChange();
}

// -- Keys

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (const std::optional<char32_t> code = controlCode(event)) {
        char32_t key = *code;
        Q_EMIT keyPress(key);
        if (key == *code)
            lineKeyPress(event);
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
        lineKeyPress(event);
        return;
    }

    const QString text = filtered(event->text());
    if (text == event->text()) {
        lineKeyPress(event);
    } else if (!text.isEmpty()) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), text,
                           event->isAutoRepeat(), event->count());
        lineKeyPress(&replaced);
    }
    event->accept();
}

// A key as the line edit takes it; one that would make a short text long, by pasting or typing,
// makes it the field's first.
void TEdit::lineKeyPress(QKeyEvent *event)
{
    if (!m_long) {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()
            && pastedItself(pasteMode(event))) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        if (QLineEdit::text().size() > LongText)
            takeLongText();
        return;
    }
    withinMemory([&] { longKeyPress(event); });
    if (event->isAccepted())
        restartBlinking();
}

void TEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (m_long)
        restartBlinking();
}

// The keys of a line edit, on a long text.
void TEdit::longKeyPress(QKeyEvent *event)
{
    EditBuffer &buffer = *m_long;
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        QGuiApplication::inputMethod()->commit();
        if (!(inputMethodHints() & Qt::ImhMultiLine))
            QGuiApplication::inputMethod()->hide();
        m_edited = false;
        Q_EMIT returnPressed();
        Q_EMIT editingFinished();
        event->ignore();
        return;
    }

    const bool readOnly = isReadOnly();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    const auto step = [&](bool mark, int steps) {
        int position = buffer.cursor();
        for (; steps > 0; --steps)
            position = buffer.nextCursorPosition(position, QTextLayout::SkipCharacters);
        for (; steps < 0; ++steps)
            position = buffer.previousCursorPosition(position, QTextLayout::SkipCharacters);
        longMoveCursor(position, mark);
    };
    const auto word = [&](bool mark, bool forward) {
        longMoveCursor(forward
                           ? buffer.nextCursorPosition(buffer.cursor(), QTextLayout::SkipWords)
                           : buffer.previousCursorPosition(buffer.cursor(), QTextLayout::SkipWords),
                       mark);
    };
    bool unknown = false;
    if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        if (!readOnly)
            pasteFrom(pasteMode(event));
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::DeleteEndOfLine) {
        if (!readOnly) {
            setSelection(buffer.cursor(), buffer.size() - buffer.cursor());
            copy();
            del();
        }
    } else if (event == QKeySequence::MoveToStartOfLine
               || event == QKeySequence::MoveToStartOfBlock) {
        longMoveCursor(0, false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        longMoveCursor(buffer.size(), false);
    } else if (event == QKeySequence::SelectStartOfLine
               || event == QKeySequence::SelectStartOfBlock) {
        longMoveCursor(0, true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        longMoveCursor(buffer.size(), true);
    } else if (event == QKeySequence::MoveToNextChar) {
        if (buffer.hasSelection() && !isWindowsKeyboard())
            longMoveCursor(buffer.selectionEnd(), false);
        else
            step(false, leftToRight ? 1 : -1);
    } else if (event == QKeySequence::SelectNextChar) {
        step(true, leftToRight ? 1 : -1);
    } else if (event == QKeySequence::MoveToPreviousChar) {
        if (buffer.hasSelection() && !isWindowsKeyboard())
            longMoveCursor(buffer.selectionStart(), false);
        else
            step(false, leftToRight ? -1 : 1);
    } else if (event == QKeySequence::SelectPreviousChar) {
        step(true, leftToRight ? -1 : 1);
    } else if (event == QKeySequence::MoveToNextWord) {
        word(false, leftToRight);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        word(false, !leftToRight);
    } else if (event == QKeySequence::SelectNextWord) {
        word(true, leftToRight);
    } else if (event == QKeySequence::SelectPreviousWord) {
        word(true, !leftToRight);
    } else if (event == QKeySequence::Delete) {
        if (!readOnly)
            del();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        if (!readOnly) {
            if (!buffer.hasSelection())
                word(true, true);
            if (buffer.hasSelection())
                del();
        }
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (!readOnly) {
            if (!buffer.hasSelection())
                word(true, false);
            if (buffer.hasSelection())
                del();
        }
    } else if (event == QKeySequence::DeleteCompleteLine) {
        if (!readOnly) {
            setSelection(0, buffer.size());
            copy();
            del();
        }
    } else if (event->key() == Qt::Key_Backspace) {
        if (readOnly) {
            unknown = true;
        } else if (event->modifiers() & Qt::ControlModifier) {
            word(true, false);
            del();
        } else {
            backspace();
        }
    } else {
        unknown = true;
    }

    if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R) {
        setLayoutDirection(event->key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft);
        unknown = false;
    }
    if (unknown && !readOnly && typesText(event)) {
        insert(event->text());
        event->accept();
        return;
    }
    if (unknown) {
        event->ignore();
        return;
    }
    if (QGuiApplication::clipboard()->supportsSelection())
        copyTo(QClipboard::Selection);
    event->accept();
}

// -- Input methods

// An input method commits what the user typed with it: that is typing too.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString text = filtered(event->commitString());
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(text, event->replacementStart(), event->replacementLength());
    QInputMethodEvent *const given = text == event->commitString() ? event : &replaced;
    if (!m_long && !wouldBeLong(text.size())) {
        QLineEdit::inputMethodEvent(given);
        return;
    }
    withinMemory([&] {
        if (!m_long)
            takeLongText();
        longInputMethod(given);
    });
}

void TEdit::longInputMethod(QInputMethodEvent *event)
{
    const QString committed = withLoneSurrogatesReplaced(event->commitString());
    EditBuffer &buffer = *m_long;
    const bool gettingInput = !event->commitString().isEmpty()
        || event->preeditString() != m_preedit || event->replacementLength() > 0;
    if (gettingInput)
        buffer.insert(QString());

    int cursor = buffer.cursor();
    int after = cursor;
    if (event->replacementStart() <= 0)
        after += int(event->commitString().size())
            - std::min(-event->replacementStart(), event->replacementLength());
    cursor = std::max(0, cursor + event->replacementStart());
    buffer.setSelection(cursor, 0);
    if (event->replacementLength() > 0) {
        buffer.setSelection(cursor, event->replacementLength());
        buffer.insert(QString());
    }
    if (!committed.isEmpty())
        buffer.insert(committed);
    else
        buffer.setSelection(std::clamp(after, 0, buffer.size()), 0);

    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Selection)
            continue;
        const int end = std::clamp(attribute.start + attribute.length, 0, buffer.size());
        if (attribute.length) {
            const int start = std::clamp(attribute.start, 0, buffer.size());
            buffer.setSelection(start, end - start);
        } else {
            buffer.setSelection(end, 0);
        }
    }

    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    m_hideCursor = false;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
            m_hideCursor = !attribute.length;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format
                = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                m_preeditFormats.append({attribute.start, attribute.length, format});
        }
    }
    if (m_preedit.isEmpty())
        m_preeditCursor = -1;
    m_view.laidOut = false;
    finishChange();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery property) const
{
    if (!m_long)
        return QLineEdit::inputMethodQuery(property);
    const EditBuffer &buffer = *m_long;
    // An input method reads the text round the cursor, as far as it reads words: not a text of
    // millions of characters at every step.
    const int from = std::max(0, buffer.cursor() - FirstReach);
    const int to = std::min(buffer.size(), buffer.cursor() + FirstReach);
    switch (property) {
    case Qt::ImEnabled:
        return isEnabled() && !isReadOnly();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return rectForPosition(buffer.anchor());
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        return buffer.cursor();
    case Qt::ImCursorPosition:
        return buffer.cursor() - from;
    case Qt::ImSurroundingText:
        return buffer.text().mid(from, to - from);
    case Qt::ImCurrentSelection:
        return buffer.selectedText().left(2 * FirstReach);
    case Qt::ImMaximumTextLength:
        return maxLength();
    case Qt::ImAnchorPosition:
        return std::clamp(buffer.anchor() - from, 0, to - from);
    case Qt::ImReadOnly:
        return isReadOnly();
    case Qt::ImTextBeforeCursor:
        return buffer.text().mid(from, buffer.cursor() - from);
    case Qt::ImTextAfterCursor:
        return buffer.text().mid(buffer.cursor(), to - buffer.cursor());
    default:
        return QWidget::inputMethodQuery(property);
    }
}

// -- Focus, blinking

void TEdit::focusInEvent(QFocusEvent *event)
{
    if (m_long) {
        const Qt::FocusReason reason = event->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
             || reason == Qt::ShortcutFocusReason)
            && !m_long->hasSelection()) {
            m_long->selectAll();
            finishChange();
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        if ((!m_long->hasSelection() && m_preedit.isEmpty())
            || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
            setCursorVisible(true);
        restartBlinking();
    }
    QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    if (m_long) {
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_long->deselect();
            finishChange();
        }
        setCursorVisible(false);
        stopBlinking();
        if (m_edited && reason != Qt::PopupFocusReason) {
            m_edited = false;
            Q_EMIT editingFinished();
        }
    }
    QLineEdit::focusOutEvent(event);
}

void TEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    if (m_long && hasFocus())
        restartBlinking();
}

void TEdit::hideEvent(QHideEvent *event)
{
    stopBlinking();
    QLineEdit::hideEvent(event);
}

// The cursor blinks as a line edit's does, and only its own place is drawn again at each blink.
void TEdit::restartBlinking()
{
    if (!m_long)
        return;
    m_blink.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && isVisible() && !isReadOnly() && flashTime >= 2)
        m_blink.start(flashTime / 2, this);
    m_blinkOn = true;
    update(cursorRect());
}

void TEdit::stopBlinking()
{
    m_blink.stop();
    m_blinkOn = true;
}

void TEdit::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    if (m_long)
        update(cursorRect());
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_blinkOn = !m_blinkOn;
        update(cursorRect());
    } else if (event->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
    } else {
        QLineEdit::timerEvent(event);
    }
}

// -- Mouse, drag and drop

void TEdit::mousePressEvent(QMouseEvent *event)
{
    if (!m_long) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    m_mousePressAt = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        return;
    if (m_tripleClick.isActive()
        && (event->position().toPoint() - m_tripleClickAt).manhattanLength()
            < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    longMoveCursor(xToPosition(event->position().toPoint().x()), mark);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_long) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (threshold > 0 && at.y() > m_mousePressAt.y() + threshold)
        longMoveCursor(rightToLeft ? 0 : m_long->size(), true);
    else if (threshold > 0 && at.y() + threshold < m_mousePressAt.y())
        longMoveCursor(rightToLeft ? m_long->size() : 0, true);
    else
        longMoveCursor(xToPosition(at.x()), true);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_long) {
        if (event->button() == Qt::MiddleButton && !isReadOnly()
            && QGuiApplication::clipboard()->supportsSelection()) {
            QLineEdit::deselect();
            if (pastedItself(QClipboard::Selection))
                return;
        }
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            copyTo(QClipboard::Selection);
        } else if (!isReadOnly() && event->button() == Qt::MiddleButton) {
            deselect();
            pasteFrom(QClipboard::Selection);
        }
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_long) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    m_long->selectWordAt(xToPosition(event->position().toPoint().x()));
    finishChange();
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    m_tripleClickAt = event->position().toPoint();
}

void TEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_long) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    if (!isReadOnly() && event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->acceptProposedAction();
        longMoveCursor(xToPosition(event->position().toPoint().x()), false);
        m_cursorVisible = true;
        update();
    }
}

void TEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (!m_long) {
        QLineEdit::dragLeaveEvent(event);
        return;
    }
    if (m_cursorVisible) {
        m_cursorVisible = false;
        update();
    }
}

void TEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (!m_long && !wouldBeLong(dropped.size())) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        update();
        return;
    }
    withinMemory([&] {
        if (!m_long)
            takeLongText();
        const int position = xToPosition(event->position().toPoint().x());
        m_long->moveCursor(position, false);
        m_cursorVisible = false;
        event->acceptProposedAction();
        m_long->separate();
        m_long->insert(withLoneSurrogatesReplaced(dropped));
        m_long->separate();
        finishChange();
    });
}

// -- The context menu

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_preedit.isEmpty())
        return;
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The line edit's menu, with the keys that work named; for a long text its items work on the
// field's text.
QMenu *TEdit::createStandardContextMenu()
{
    QMenu *menu = QLineEdit::createStandardContextMenu();
    nameWorkingKeys(menu);
    if (!m_long) {
        // A paste that makes the text long is the field's.
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, &TEdit::paste);
            }
        }
        return menu;
    }
    const QString deleteItem = QCoreApplication::translate("QLineEdit", "Delete");
    const bool selected = m_long->hasSelection();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        const auto rewire = [&](bool enabled, const std::function<void()> &work) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setEnabled(enabled);
            connect(action, &QAction::triggered, this, [this, work] { withinMemory(work); });
        };
        if (name == QLatin1String("edit-undo")) {
            rewire(isUndoAvailable(), [this] { undo(); });
        } else if (name == QLatin1String("edit-redo")) {
            rewire(isRedoAvailable(), [this] { redo(); });
        } else if (name == QLatin1String("edit-cut")) {
            rewire(!isReadOnly() && selected, [this] { cut(); });
        } else if (name == QLatin1String("edit-copy")) {
            rewire(selected, [this] { copy(); });
        } else if (name == QLatin1String("edit-paste")) {
            rewire(action->isEnabled(), [this] { paste(); });
        } else if (name == QLatin1String("select-all")) {
            rewire(m_long->size() > 0 && selectionLength() < m_long->size(),
                   [this] { selectAll(); });
        } else if (name == QLatin1String("edit-delete") || action->text() == deleteItem) {
            rewire(!isReadOnly() && selected, [this] {
                m_long->removeSelection();
                finishChange();
            });
        }
    }
    return menu;
}

// -- The view of a long text

void TEdit::resetView()
{
    m_view.start = m_view.end = -1;
    m_view.scrollAt = 0;
    m_view.scrollPixels = 0;
    m_view.laidOut = false;
    m_view.layout.clearLayout();
}

QRect TEdit::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

int TEdit::lineWidth() const
{
    return textRect().width() - 2 * HorizontalMargin;
}

// Where a place of the text lies in the laid-out part, whose preedit text stands at the cursor.
int TEdit::layoutPosition(int position) const
{
    int at = position - m_view.start;
    if (!m_preedit.isEmpty() && position > m_long->cursor())
        at += int(m_preedit.size());
    return at;
}

int TEdit::textPosition(int layoutPosition) const
{
    const int cursorAt = m_long->cursor() - m_view.start;
    if (!m_preedit.isEmpty() && layoutPosition > cursorAt)
        layoutPosition = std::max(cursorAt, layoutPosition - int(m_preedit.size()));
    return std::clamp(m_view.start + layoutPosition, 0, m_long->size());
}

int TEdit::xAt(int position) const
{
    return qRound(m_view.layout.lineAt(0).cursorToX(layoutPosition(position)));
}

void TEdit::layOut(int from, int to) const
{
    const EditBuffer &buffer = *m_long;
    View &view = m_view;
    from = wholeCharacterAt(buffer.text(), std::clamp(from, 0, buffer.size()));
    to = wholeCharacterAt(buffer.text(), std::clamp(to, from, buffer.size()));
    if (view.laidOut && view.start == from && view.end == to)
        return;
    view.start = from;
    view.end = to;
    const QString part = displayed(QStringView(buffer.text()).mid(from, to - from));
    view.layout.clearLayout();
    view.layout.setText(part);
    view.layout.setFont(font());
    QTextOption option = view.layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    view.layout.setTextOption(option);
    view.layout.setCacheEnabled(true);
    const int cursor = buffer.cursor();
    QList<QTextLayout::FormatRange> formats;
    if (!m_preedit.isEmpty() && cursor >= from && cursor <= to) {
        view.layout.setPreeditArea(cursor - from, m_preedit);
        for (QTextLayout::FormatRange format : m_preeditFormats) {
            format.start += cursor - from;
            formats.append(format);
        }
    } else {
        view.layout.setPreeditArea(-1, QString());
    }
    view.layout.setFormats(formats);
    view.layout.beginLayout();
    QTextLine line = view.layout.createLine();
    view.layout.endLayout();
    view.ascent = qRound(line.ascent());
    const QFontMetrics metrics = fontMetrics();
    view.height = std::max(metrics.boundingRect(part + m_preedit).height(), metrics.height());
    view.laidOut = true;
}

// Lays out from a little before the view's first character to as far as fills the view twice.
void TEdit::layOutFrom(int scrollAt) const
{
    const int width = lineWidth();
    const int from = std::max(0, scrollAt - ShapingMargin);
    for (int reach = FirstReach;; reach *= 2) {
        const int to = int(std::min<qint64>(m_long->size(), qint64(scrollAt) + reach));
        if (m_view.laidOut && m_view.start == wholeCharacterAt(m_long->text(), from)
            && m_view.end >= to)
            return;
        layOut(from, to);
        const int covered = qRound(m_view.layout.lineAt(0).naturalTextWidth()) - xAt(scrollAt);
        if (covered >= m_view.scrollPixels + 2 * width || m_view.end >= m_long->size()
            || reach >= MostLaidOut)
            return;
    }
}

// Lays out as far back from a place as fills the view, and returns where the view begins for the
// place to stand at its right edge.
int TEdit::layOutBackFrom(int position) const
{
    const int width = lineWidth();
    const int to = std::min(m_long->size(), position + ShapingMargin);
    for (int reach = FirstReach;; reach *= 2) {
        const int from = std::max(0, position - reach);
        layOut(from, to);
        const int covered = xAt(position) - xAt(m_view.start);
        if (covered >= 2 * width || m_view.start == 0 || reach >= MostLaidOut)
            return xAt(position) - width + 1;
    }
}

// The view follows the cursor as a line edit's does: a cursor beyond an edge brings that edge to
// it, and a view past the end of the text comes back to show the end at its right edge.
void TEdit::scrollToCursor() const
{
    const EditBuffer &buffer = *m_long;
    View &view = m_view;
    const int width = lineWidth();
    const int cursor = buffer.cursor();
    view.scrollAt = std::clamp(view.scrollAt, 0, buffer.size());
    if (cursor < view.scrollAt) {
        view.scrollAt = cursor;
        view.scrollPixels = 0;
    }
    layOutFrom(view.scrollAt);

    int scroll = 0;
    if (cursor > view.end) {
        scroll = layOutBackFrom(cursor);
    } else {
        scroll = xAt(view.scrollAt) + view.scrollPixels;
        const int preeditCursor = m_preeditCursor >= 0 ? m_preeditCursor : 0;
        const int cursorX
            = qRound(view.layout.lineAt(0).cursorToX(layoutPosition(cursor) + preeditCursor));
        const int widthUsed = qRound(view.layout.lineAt(0).naturalTextWidth()) + 1;
        const bool whole = view.start == 0 && view.end == buffer.size();
        const bool atEnd = view.end == buffer.size();
        if (whole && widthUsed <= width) {
            const Qt::Alignment along = QStyle::visualAlignment(layoutDirection(), alignment());
            if (along & Qt::AlignRight)
                scroll = widthUsed - width + 1;
            else if (along & Qt::AlignHCenter)
                scroll = (widthUsed - width) / 2;
            else
                scroll = 0;
        } else if (cursorX - scroll >= width) {
            scroll = cursorX - width + 1;
        } else if (cursorX - scroll < 0) {
            scroll = cursorX;
        } else if (atEnd && widthUsed - scroll < width) {
            scroll = view.start > 0 ? layOutBackFrom(buffer.size()) : widthUsed - width + 1;
        } else if (view.start == 0) {
            scroll = std::max(0, scroll);
        }
    }

    // The view is kept as the character at its left edge and the pixels beyond its start, and
    // the text laid out from there.
    const QTextLine line = view.layout.lineAt(0);
    const int scrollAt = textPosition(line.xToCursor(scroll, QTextLine::CursorOnCharacter));
    const int pixels = scroll - xAt(scrollAt);
    view.scrollAt = scrollAt;
    view.scrollPixels = pixels;
    layOutFrom(scrollAt);
}

int TEdit::horizontalScroll() const
{
    return xAt(m_view.scrollAt) + m_view.scrollPixels;
}

int TEdit::verticalOffset() const
{
    const QRect r = textRect();
    const Qt::Alignment along = QStyle::visualAlignment(layoutDirection(), alignment());
    switch (along & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        return r.y() + r.height() - m_view.height - VerticalMargin;
    case Qt::AlignTop:
        return r.y() + VerticalMargin;
    default:
        return r.y() + (r.height() - m_view.height + 1) / 2;
    }
}

// The place's rectangle as a line edit gives its cursor's, for the input method and the screen.
QRect TEdit::rectForPosition(int position) const
{
    scrollToCursor();
    if (position < m_view.start || position > m_view.end)
        return QRect();
    const QTextLine line = m_view.layout.lineAt(0);
    int at = layoutPosition(position);
    if (position == m_long->cursor() && m_preeditCursor >= 0)
        at += m_preeditCursor;
    const int x = qRound(line.cursorToX(at));
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const QRect r = textRect();
    return QRect(x - 5, 0, cursorWidth + 9, qRound(line.height()) + 1)
        .translated(r.x() - horizontalScroll() + HorizontalMargin,
                    verticalOffset() - m_view.ascent + fontMetrics().ascent());
}

QRect TEdit::cursorRect() const
{
    if (!m_long)
        return QLineEdit::cursorRect();
    return rectForPosition(m_long->cursor());
}

int TEdit::xToPosition(int x) const
{
    scrollToCursor();
    const int local = x - (textRect().x() - horizontalScroll() + HorizontalMargin);
    return textPosition(
        m_view.layout.lineAt(0).xToCursor(local, QTextLine::CursorBetweenCharacters));
}

int TEdit::cursorPositionAt(const QPoint &position)
{
    return m_long ? xToPosition(position.x()) : QLineEdit::cursorPositionAt(position);
}

QRect TEdit::characterRect(int offset) const
{
    const QFontMetrics metrics(font());
    if (!m_long) {
        // Measured from the cursor, whose place the line edit knows with its scrolling.
        const QString text = QLineEdit::text();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QRect cursor = QLineEdit::inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorAt = std::clamp(QLineEdit::cursorPosition(), 0, int(text.size()));
        const int from = std::min(offset, cursorAt);
        const int between = metrics.horizontalAdvance(text.mid(from, std::abs(offset - cursorAt)));
        return QRect(cursor.x() + (offset < cursorAt ? -between : between), cursor.y(),
                     metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
    }
    scrollToCursor();
    if (offset < m_view.start || offset >= m_view.end)
        return QRect();
    const int x = xAt(offset);
    const int next = xAt(offset + 1);
    return QRect(textRect().x() - horizontalScroll() + HorizontalMargin + std::min(x, next),
                 verticalOffset(), std::abs(next - x), metrics.height());
}

void TEdit::paintLong(QPainter &painter)
{
    const QPalette colours = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect r = textRect();
    painter.setClipRect(r);
    scrollToCursor();

    const EditBuffer &buffer = *m_long;
    const QPoint topLeft = QPoint(r.x() + HorizontalMargin, verticalOffset())
        - QPoint(horizontalScroll(), m_view.ascent - fontMetrics().ascent());
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (buffer.hasSelection()) {
        const int from = std::max(buffer.selectionStart(), m_view.start);
        const int to = std::min(buffer.selectionEnd(), m_view.end);
        if (from < to) {
            QTextLayout::FormatRange selection;
            selection.start = layoutPosition(from);
            selection.length = layoutPosition(to) - selection.start;
            selection.format.setBackground(colours.brush(QPalette::Highlight));
            selection.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    m_view.layout.draw(&painter, topLeft, selections, r);
    if (m_cursorVisible && !isReadOnly() && !m_hideCursor && m_blinkOn) {
        const int at
            = layoutPosition(buffer.cursor()) + (m_preeditCursor >= 0 ? m_preeditCursor : 0);
        m_view.layout.drawCursor(&painter, topLeft, at,
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
    painter.setClipping(false);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    if (m_long) {
        QPainter painter(this);
        paintLong(painter);
    } else {
        QLineEdit::paintEvent(event);
    }
    const bool edged = hasFrame() && inDesktopHighContrast();
    if (!edged && !hasFocus())
        return;
    QPainter painter(this);
    if (edged)
        paintHighContrastEdge(painter, this);
    if (hasFocus())
        paintFocusRing(painter, this, rect());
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
