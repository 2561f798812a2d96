// A line edit's text as one attribute run from its start to its end, carrying its language.
// Works around: Qt reports an empty attribute run at every offset of a line edit's text, and a
// screen reader that builds its line from the runs (Orca 43) reads the field one character short;
// nor has Qt any other place for the field's language.
// Seen with Qt 6.4.2 and Orca 43. Qt 6.8.2 and Orca 48.1 read the empty runs whole, but the run is
// still the only place Qt 6.8 has for the language: kept there for it.
// Not bound by version: the program's line edits always present themselves this way.
// Still needed by tst_screenreader.py (the result read whole and in German); tst_accessibility's
// fieldTextIsOneRunInGerman holds the run.

#include "LineEditTextRun.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace {

// A line edit as Qt presents one, with two differences. Its text comes as one run of attributes
// from its start to its end, where Qt reports an empty run at every offset: a screen reader that
// builds its line from the runs (Orca) then reads the whole text, where it would stop one character
// short. And the run carries the field's language, so that a screen reader knows in which language
// to read it. The short reading was seen with Qt 6.4.2 and Orca 43; Qt 6.8.2 and Orca 48.1 read
// the empty runs whole, but the run is still the only place Qt 6.8 has for the language.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Value)
            text = shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal)
            return QString();
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        if (!readable(offset, startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (!readable(offset, startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (!readable(offset, startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return QRect();
        // Measured from the cursor, whose place the field knows with its scrolling.
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(edit()->font());
        const int cursorAt = std::clamp(edit()->cursorPosition(), 0, int(text.size()));
        const int from = std::min(offset, cursorAt);
        const int between = metrics.horizontalAdvance(text.mid(from, std::abs(offset - cursorAt)));
        const QRect character(cursor.x() + (offset < cursorAt ? -between : between), cursor.y(),
                              metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        return QRect(edit()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset >= length) {
            *startOffset = *endOffset = offset;
            return QString();
        }
        *startOffset = 0;
        *endOffset = length;
        return QStringLiteral("language:%1;").arg(edit()->locale().name().replace(u'_', u'-'));
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // The text as the field shows it: hidden characters as stars, none at all without echo.
    QString shown() const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return edit()->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(edit()->text().size(), u'*');
        }
    }

    // A field that hides its text gives none of it away.
    bool readable(int &offset, int *startOffset, int *endOffset) const
    {
        if (edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return false;
        }
        if (offset == -2)
            offset = cursorPosition();
        return true;
    }
};

} // namespace

QAccessibleInterface *accessibleLineEdit(QLineEdit *edit)
{
    return new LineEditAccessible(edit);
}
