#pragma once

#include "EditBuffer.h"
#include "LineEditTextRun.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>
#include <QTextLayout>
#include <functional>
#include <memory>

class QMenu;

// A single-line edit field without a length limit of its own, whose typed characters pass
// through a key-press handler first, and whose focus shows as a ring seen on every palette. A text
// that needs no shaping is laid out without.
//
// A line edit lays out its whole text whenever it changes, and draws it again whole as its cursor
// blinks: a text of a million characters takes a key press a second and a core, and one of some
// 735,000 characters or more lies beyond what its layout can place. So a field holds a short text
// in the line edit, as it always did, and a long one itself, laying out only the part it shows
// and a margin round it, and working it as the line edit would: typing, selecting by mouse and
// keys, the clipboard, undo and redo, the context menu, input methods, the accessible text and its
// events. The line edit then holds no text.
//
// The functions below stand for the line edit's own and work on the whole text in either case.
// Called through a QLineEdit pointer instead, the line edit's own functions see only a short text.
class TEdit : public QLineEdit, public LineEditContent, private EditBuffer::Listener
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);
    ~TEdit() override;

    // Texts longer than this are the field's own.
    static constexpr int LongText = 1 << 14;

    [[nodiscard]] QString text() const override;
    void setText(const QString &text) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] bool hasSelectedText() const override;
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] int selectionStart() const override;
    [[nodiscard]] int selectionEnd() const override;
    [[nodiscard]] int selectionLength() const;
    void setSelection(int start, int length) override;
    void deselect() override;
    void selectAll();
    void insert(const QString &text);
    void clear();
    void end(bool mark);
    void home(bool mark);
    void backspace();
    void del();
    void undo();
    void redo();
    [[nodiscard]] bool isUndoAvailable() const;
    [[nodiscard]] bool isRedoAvailable() const;
    void cut();
    void copy() const;
    void paste();
    [[nodiscard]] int cursorPositionAt(const QPoint &position) override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] QRect cursorRect() const;
    [[nodiscard]] QMenu *createStandardContextMenu();
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery property) const override;

Q_SIGNALS:
    // Emitted for every character that typing produces, control characters included, as the code
    // the key produces: Backspace 8, Enter 13, Escape 27, Ctrl+A to Ctrl+Z 1 to 26 (Ctrl+C 3,
    // Ctrl+V 22, Ctrl+X 24). Shift+Insert, Ctrl+Insert and Shift+Delete type nothing and are not
    // reported: they paste, copy and cut as in any field. A handler may replace the character, or
    // discard the keystroke by setting it to 0. Keys that produce no character are not reported,
    // and text that arrives without typing (paste from the context menu or by Shift+Insert,
    // middle-click, drop) is not filtered.
    //
    // The writable reference works only through direct connections (the default within the
    // thread): a queued connection would copy the character, and the change would be lost. Every
    // connected slot runs in turn on the same character, so each one sees what the ones before it
    // made of it.
    void keyPress(char32_t &key);

protected:
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // The part of a long text that is laid out, and where the view stands in it.
    struct View
    {
        int start = -1; // the laid-out part of the text, from start to end
        int end = -1;
        int scrollAt = 0; // the character at the view's left edge
        int scrollPixels = 0; // how far the edge lies beyond that character's start
        QTextLayout layout;
        int ascent = 0;
        int height = 0;
        bool laidOut = false;
    };

    // The field's own working of a long text.
    void takeLongText();
    void giveBackShortText(const QString &text);
    [[nodiscard]] bool wouldBeLong(qsizetype added) const;
    void lineKeyPress(QKeyEvent *event);
    void longKeyPress(QKeyEvent *event);
    void longInputMethod(QInputMethodEvent *event);
    void longMoveCursor(int position, bool mark);
    void finishChange(bool edited = true);
    void pasteFrom(QClipboard::Mode mode);
    bool pastedItself(QClipboard::Mode mode);
    void pasteLong(const QString &pasted);
    void withinMemory(const std::function<void()> &change);
    void copyTo(QClipboard::Mode mode) const;
    void absorbLineEditText();

    // The view of a long text.
    void paintLong(QPainter &painter);
    void resetView();
    [[nodiscard]] QRect textRect() const;
    [[nodiscard]] int lineWidth() const;
    [[nodiscard]] int layoutPosition(int position) const;
    [[nodiscard]] int textPosition(int layoutPosition) const;
    [[nodiscard]] int xAt(int position) const;
    void layOut(int from, int to) const;
    void layOutFrom(int scrollAt) const;
    [[nodiscard]] int layOutBackFrom(int position) const;
    void scrollToCursor() const;
    [[nodiscard]] int horizontalScroll() const;
    [[nodiscard]] int xToPosition(int x) const;
    [[nodiscard]] int verticalOffset() const;
    [[nodiscard]] QRect rectForPosition(int position) const;
    void restartBlinking();
    void stopBlinking();
    void setCursorVisible(bool visible);

    void inserted(int position, const QString &text) override;
    void removed(int position, const QString &text) override;

    void shapeOnlyWhereNeeded();
    [[nodiscard]] bool textNeedsShaping() const;
    void nameWorkingKeys(QMenu *menu) const;
    QString filtered(const QString &typed);

    std::unique_ptr<EditBuffer> m_long;
    mutable View m_view;
    qsizetype m_shapedCharacters = 0;
    int m_lastCursor = 0;
    bool m_edited = false;
    bool m_cursorVisible = false;
    bool m_blinkOn = true;
    QBasicTimer m_blink;
    QBasicTimer m_tripleClick;
    QPoint m_tripleClickAt;
    QPoint m_mousePressAt;
    QString m_preedit;
    QList<QTextLayout::FormatRange> m_preeditFormats;
    int m_preeditCursor = -1;
    bool m_hideCursor = false;
};
