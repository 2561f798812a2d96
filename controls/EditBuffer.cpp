#include "EditBuffer.h"

#include <algorithm>

namespace {

// How far round a place the text is read to find the next place for the cursor, at first: far
// more than any word or character a person would step over. A boundary not found within it is
// looked for again in twice as much.
constexpr int NearbyText = 256;

} // namespace

EditBuffer::EditBuffer(Listener &listener)
    : m_listener(listener)
{
}

QString EditBuffer::selectedText() const
{
    return hasSelection() ? m_text.mid(m_selStart, m_selEnd - m_selStart) : QString();
}

int EditBuffer::anchor() const
{
    if (!hasSelection())
        return m_cursor;
    return m_cursor == m_selStart ? m_selEnd : m_selStart;
}

void EditBuffer::setText(const QString &text, int cursor)
{
    internalDeselect();
    m_textDirty = m_text != text;
    m_text = text;
    m_history.clear();
    m_undoState = 0;
    m_separator = false;
    m_cursor = cursor < 0 || cursor > size() ? size() : cursor;
}

void EditBuffer::internalDeselect()
{
    m_selectionDirty |= m_selEnd > m_selStart;
    m_selStart = m_selEnd = 0;
}

void EditBuffer::moveCursor(int position, bool mark)
{
    position = std::clamp(position, 0, size());
    if (position != m_cursor)
        separate();
    if (mark) {
        const int from = anchor();
        m_selStart = std::min(from, position);
        m_selEnd = std::max(from, position);
        m_selectionDirty = true;
    } else {
        internalDeselect();
    }
    m_cursor = position;
}

void EditBuffer::setSelection(int start, int length)
{
    if (start < 0 || start > size())
        return;
    if (length > 0) {
        if (start == m_selStart && start + length == m_selEnd && m_cursor == m_selEnd)
            return;
        m_selStart = start;
        m_selEnd = std::min(start + length, size());
        m_cursor = m_selEnd;
    } else if (length < 0) {
        if (start == m_selEnd && start + length == m_selStart && m_cursor == m_selStart)
            return;
        m_selStart = std::max(start + length, 0);
        m_selEnd = start;
        m_cursor = m_selStart;
    } else if (hasSelection()) {
        m_selStart = m_selEnd = 0;
        m_cursor = start;
    } else {
        m_cursor = start;
        return;
    }
    m_selectionDirty = true;
}

void EditBuffer::selectAll()
{
    m_selStart = m_selEnd = m_cursor = 0;
    moveCursor(size(), true);
}

void EditBuffer::deselect()
{
    internalDeselect();
}

// A word and the spaces after it, as a double click selects it, without the spaces.
void EditBuffer::selectWordAt(int position)
{
    const int next = std::min(position + 1, size());
    const int start = previousCursorPosition(next, QTextLayout::SkipWords);
    moveCursor(start, false);
    int end = nextCursorPosition(start, QTextLayout::SkipWords);
    while (end > position && m_text.at(end - 1).isSpace())
        --end;
    moveCursor(end, true);
}

void EditBuffer::addStep(Step step)
{
    m_history.erase(m_history.begin() + m_undoState, m_history.end());
    if (m_separator && m_undoState && m_history[m_undoState - 1].kind != Separator)
        m_history.push_back({Separator, m_cursor, {}, m_selStart, m_selEnd, m_cursor});
    m_separator = false;
    m_history.push_back(std::move(step));
    m_undoState = int(m_history.size());
}

void EditBuffer::internalInsert(const QString &text)
{
    if (text.isEmpty())
        return;
    // The text changes first: where there is no memory for it, nothing else changes either.
    m_text.insert(m_cursor, text);
    m_textDirty = true;
    if (hasSelection())
        addStep({SetSelection, m_cursor, {}, m_selStart, m_selEnd, m_cursor});
    // A line edit counts its cursor on past the first character before it marks where a new step
    // to undo began, and a redo comes back to that place.
    const int position = m_cursor++;
    addStep({Insert, position, text, -1, -1, position});
    m_cursor = position + int(text.size());
    m_listener.inserted(position, text);
}

void EditBuffer::internalDelete(bool backspace, int length)
{
    length = std::min(length, size() - m_cursor);
    if (length <= 0)
        return;
    const QString removed = m_text.mid(m_cursor, length);
    m_text.remove(m_cursor, length);
    m_textDirty = true;
    if (hasSelection())
        addStep({SetSelection, m_cursor, {}, m_selStart, m_selEnd, m_cursor});
    addStep({backspace ? Remove : Delete, m_cursor, removed, -1, -1, m_cursor});
    m_listener.removed(m_cursor, removed);
}

void EditBuffer::removeSelectedText()
{
    if (!hasSelection() || m_selEnd > size())
        return;
    const QString removed = selectedText();
    m_text.remove(m_selStart, m_selEnd - m_selStart);
    separate();
    addStep({SetSelection, m_cursor, {}, m_selStart, m_selEnd, m_cursor});
    // Undone, a selection removed with the cursor inside it or at its start leaves the cursor
    // where it was; one removed with the cursor at its end leaves it there.
    const bool inside = m_selStart <= m_cursor && m_cursor < m_selEnd;
    addStep({inside ? DeleteSelection : RemoveSelection, m_selStart, removed, -1, -1,
             inside ? m_cursor : m_selEnd});
    m_listener.removed(m_selStart, removed);
    if (m_cursor > m_selStart)
        m_cursor -= std::min(m_cursor, m_selEnd) - m_selStart;
    internalDeselect();
    m_textDirty = true;
}

void EditBuffer::insert(const QString &text)
{
    removeSelectedText();
    internalInsert(text);
}

// One character back, both halves of a character beyond the Basic Multilingual Plane.
void EditBuffer::backspace()
{
    if (hasSelection()) {
        removeSelectedText();
        return;
    }
    if (m_cursor == 0)
        return;
    --m_cursor;
    if (m_cursor > 0 && m_text.at(m_cursor).isLowSurrogate()
        && m_text.at(m_cursor - 1).isHighSurrogate()) {
        internalDelete(true);
        --m_cursor;
    }
    internalDelete(true);
}

// One place for the cursor forwards: a letter with its marks, as the cursor steps over them.
void EditBuffer::del()
{
    if (hasSelection()) {
        removeSelectedText();
        return;
    }
    internalDelete(false, nextCursorPosition(m_cursor, QTextLayout::SkipCharacters) - m_cursor);
}

void EditBuffer::removeSelection()
{
    if (!hasSelection())
        return;
    removeSelectedText();
    separate();
}

void EditBuffer::undo()
{
    if (!isUndoAvailable())
        return;
    internalDeselect();
    // A step counts as undone once its text is back: where there is no memory for that, the
    // history stays true to the text.
    while (m_undoState) {
        const Step &step = m_history[m_undoState - 1];
        switch (step.kind) {
        case Insert:
            m_text.remove(step.position, step.text.size());
            m_cursor = step.position;
            break;
        case SetSelection:
            m_selStart = step.selStart;
            m_selEnd = step.selEnd;
            m_cursor = step.position;
            break;
        case Remove:
            m_text.insert(step.position, step.text);
            m_cursor = step.position + int(step.text.size());
            break;
        case Delete:
            m_text.insert(step.position, step.text);
            m_cursor = step.position;
            break;
        case RemoveSelection:
        case DeleteSelection:
            m_text.insert(step.position, step.text);
            m_cursor = step.cursor;
            break;
        case Separator:
            --m_undoState;
            continue;
        }
        --m_undoState;
        if (m_undoState) {
            const Kind kind = step.kind;
            const Kind next = m_history[m_undoState - 1].kind;
            if (next != kind && next < RemoveSelection
                && (kind < RemoveSelection || next == Separator))
                break;
        }
    }
    m_textDirty = true;
}

void EditBuffer::redo()
{
    if (!isRedoAvailable())
        return;
    internalDeselect();
    while (m_undoState < int(m_history.size())) {
        const Step &step = m_history[m_undoState];
        switch (step.kind) {
        case Insert:
            m_text.insert(step.position, step.text);
            m_cursor = step.position + int(step.text.size());
            break;
        case Remove:
        case Delete:
        case RemoveSelection:
        case DeleteSelection:
            m_text.remove(step.position, step.text.size());
            m_selStart = m_selEnd = 0;
            m_cursor = step.position;
            break;
        case SetSelection:
        case Separator:
            m_selStart = std::max(step.selStart, 0);
            m_selEnd = std::max(step.selEnd, 0);
            m_cursor = step.position;
            break;
        }
        ++m_undoState;
        if (m_undoState < int(m_history.size())) {
            const Kind kind = step.kind;
            const Kind next = m_history[m_undoState].kind;
            if (next != kind && kind < RemoveSelection && next != Separator
                && (next < RemoveSelection || kind == Separator))
                break;
        }
    }
    m_textDirty = true;
}

int EditBuffer::nextCursorPosition(int position, QTextLayout::CursorMode mode) const
{
    return boundary(position, mode, true);
}

int EditBuffer::previousCursorPosition(int position, QTextLayout::CursorMode mode) const
{
    return boundary(position, mode, false);
}

// Read from the text round the place, as a line edit reads its displayed text, where control
// characters show as spaces: a boundary that lands on the edge of what was read, short of the
// text's own end, is looked for again in more of the text.
int EditBuffer::boundary(int position, QTextLayout::CursorMode mode, bool forward) const
{
    position = std::clamp(position, 0, size());
    for (qsizetype reach = NearbyText;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, position - reach);
        const qsizetype to = std::min<qsizetype>(m_text.size(), position + reach);
        QString nearby = m_text.mid(from, to - from);
        for (QChar &ch : nearby) {
            if ((ch.unicode() < 0x20 && ch.unicode() != 0x09) || ch == QChar::LineSeparator
                || ch == QChar::ParagraphSeparator)
                ch = QChar(0x20);
        }
        QTextLayout layout(nearby);
        const int at = int(position - from);
        const int found = forward ? layout.nextCursorPosition(at, mode)
                                  : layout.previousCursorPosition(at, mode);
        const bool atEdge
            = forward ? (found == nearby.size() && to < m_text.size()) : (found == 0 && from > 0);
        if (!atEdge || reach >= m_text.size())
            return int(from) + found;
    }
}
