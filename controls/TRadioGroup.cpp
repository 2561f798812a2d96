#include "TRadioGroup.h"

#include "FocusRing.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Tab comes into a group at its selected item, from which the arrows move the selection on. Qt
// lets Tab reach only the item that last had the focus: after a selection made while the focus
// was elsewhere (by the program, or by a reset), Tab landed on an item that is not selected, and
// the arrows, which move the selection only from the selected item, moved the focus alone, or at
// the group's end nothing at all. Before any item is selected, Tab reaches every item.
void tabToSelected(const QButtonGroup *group)
{
    const QAbstractButton *selected = group->checkedButton();
    for (QAbstractButton *button : group->buttons()) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(!selected || button == selected
                                   ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// An item takes a click anywhere in its slot, not only on its mark and text. Its focus shows as a
// ring round its mark and text.
class Item final : public DesignSized<QRadioButton>
{
public:
    using DesignSized::DesignSized;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    // Qt hands Tab to the item that takes the focus; the group keeps it on the selected one.
    void focusInEvent(QFocusEvent *event) override
    {
        QRadioButton::focusInEvent(event);
        if (group())
            tabToSelected(group());
    }

    void paintEvent(QPaintEvent *event) override
    {
        QRadioButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect marked = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this)
            | style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        QPainter painter(this);
        paintFocusRing(painter, this, marked.adjusted(-2, -2, 2, 2) & rect());
    }
};

} // namespace

TRadioGroup::TRadioGroup(QWidget *parent)
    : DesignSized<QGroupBox>(parent)
    , m_group(new QButtonGroup(this))
{
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        tabToSelected(m_group);
        Q_EMIT itemIndexChanged(id);
    });
}

QStringList TRadioGroup::items() const
{
    QStringList texts;
    for (const QAbstractButton *button : m_group->buttons())
        texts << button->text();
    return texts;
}

void TRadioGroup::setItems(const QStringList &items)
{
    const QList<QAbstractButton *> old = m_group->buttons();
    for (QAbstractButton *button : old) {
        m_group->removeButton(button);
        button->deleteLater();
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new Item(items[i], this);
        m_group->addButton(button, i);
        if (isVisible())
            button->show();
    }
    tabToSelected(m_group);
    arrangeItems();
}

int TRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_group->button(index))
        button->setChecked(true);
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

void TRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeItems();
}

// The items share the area below the caption in equal slots, each item filling its slot. The
// margins, in pixels, keep the items off the group's frame.
void TRadioGroup::arrangeItems()
{
    constexpr int GapBelowCaption = 1;
    constexpr int BottomMargin = 4;
    constexpr int LeftMargin = 4;
    constexpr int RightMargin = 2;

    const QList<QAbstractButton *> buttons = m_group->buttons();
    if (buttons.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const int available = height() - captionHeight - GapBelowCaption - BottomMargin;
    const int slot = available / int(buttons.size());
    // What the slots leave over is shared above and below them.
    const int top = captionHeight + GapBelowCaption + available % int(buttons.size()) / 2;
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(LeftMargin, top + i * slot, width() - LeftMargin - RightMargin,
                                slot);
}
