#pragma once

#include <QString>
#include <QTextLayout>
#include <vector>

// The text of a long field with its cursor, its selection and its undo history, and nothing laid
// out: a text of any length costs its own characters and the steps that changed it. It keeps the
// ways of a line edit: a selection runs from its start to its end with the cursor at one of
// them, the undo history goes back in the steps a line edit's does (typing, a paste, a removed
// selection), and the cursor moves by the characters and words a line edit moves by, found in
// the text round the cursor.
class EditBuffer
{
public:
    // Told of every change to the text as it is made, with the text inserted or removed.
    class Listener
    {
    public:
        virtual void inserted(int position, const QString &text) = 0;
        virtual void removed(int position, const QString &text) = 0;

    protected:
        ~Listener() = default;
    };

    explicit EditBuffer(Listener &listener);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] int size() const { return int(m_text.size()); }
    [[nodiscard]] int cursor() const { return m_cursor; }
    [[nodiscard]] bool hasSelection() const { return m_selStart < m_selEnd; }
    [[nodiscard]] int selectionStart() const { return hasSelection() ? m_selStart : -1; }
    [[nodiscard]] int selectionEnd() const { return hasSelection() ? m_selEnd : -1; }
    [[nodiscard]] QString selectedText() const;
    // The end of the selection that the cursor is not at, or the cursor without a selection.
    [[nodiscard]] int anchor() const;

    // Whether the text, or the selection, changed since the last call.
    bool takeTextChange() { return std::exchange(m_textDirty, false); }
    bool takeSelectionChange() { return std::exchange(m_selectionDirty, false); }

    // A new text, the cursor at its end, nothing to undo.
    void setText(const QString &text, int cursor = -1);
    void moveCursor(int position, bool mark);
    // As a line edit's: a negative length selects backwards, with the cursor at the start.
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    void selectWordAt(int position);

    // Each of these replaces the selection, where there is one.
    void insert(const QString &text);
    void backspace();
    void del();
    void removeSelection();
    // A paste, a cut or a drop is a step to undo of its own.
    void separate() { m_separator = true; }

    void undo();
    void redo();
    [[nodiscard]] bool isUndoAvailable() const { return m_undoState > 0; }
    [[nodiscard]] bool isRedoAvailable() const { return m_undoState < int(m_history.size()); }

    // The next or previous place a cursor can stand, as a line edit's layout finds it.
    [[nodiscard]] int nextCursorPosition(int position, QTextLayout::CursorMode mode) const;
    [[nodiscard]] int previousCursorPosition(int position, QTextLayout::CursorMode mode) const;

private:
    // The steps in the order a line edit makes them, one for a whole run of characters: a run
    // undoes and redoes as its characters one by one would.
    enum Kind { Separator, Insert, Remove, Delete, RemoveSelection, DeleteSelection, SetSelection };
    struct Step
    {
        Kind kind;
        int position;
        QString text;
        int selStart;
        int selEnd;
        int cursor; // where undoing a removed selection leaves the cursor
    };

    void addStep(Step step);
    void internalInsert(const QString &text);
    void internalDelete(bool backspace, int length = 1);
    void removeSelectedText();
    void internalDeselect();
    int boundary(int position, QTextLayout::CursorMode mode, bool forward) const;

    Listener &m_listener;
    QString m_text;
    int m_cursor = 0;
    int m_selStart = 0;
    int m_selEnd = 0;
    std::vector<Step> m_history;
    int m_undoState = 0;
    bool m_separator = false;
    bool m_textDirty = false;
    bool m_selectionDirty = false;
};
