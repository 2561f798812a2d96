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
    LineEditAccessible(QLineEdit *edit, LineEditContent *content)
        : QAccessibleWidget(edit, QAccessible::EditableText)
        , m_content(content)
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
            m_content->setText(text);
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
        if (selectionIndex != 0 || !m_content->hasSelectedText())
            return;
        *startOffset = m_content->selectionStart();
        *endOffset = m_content->selectionEnd();
    }
    int selectionCount() const override { return m_content->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            m_content->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            m_content->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return m_content->cursorPosition(); }
    void setCursorPosition(int position) override { m_content->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal)
            return QString();
        return m_content->text().mid(startOffset, endOffset - startOffset);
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
    int characterCount() const override { return int(m_content->text().size()); }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= shown().size())
            return QRect();
        const QRect character = m_content->characterRect(offset);
        if (character.isNull())
            return QRect();
        return QRect(edit()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return m_content->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        m_content->setCursorPosition(endIndex);
        m_content->setCursorPosition(startIndex);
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
        m_content->setText(m_content->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        m_content->setText(m_content->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        m_content->setText(m_content->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    LineEditContent *m_content;

    // The text as the field shows it: hidden characters as stars, none at all without echo.
    QString shown() const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal:
            return m_content->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(m_content->text().size(), u'*');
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

QAccessibleInterface *accessibleLineEdit(QLineEdit *edit, LineEditContent *content)
{
    return new LineEditAccessible(edit, content);
}
