// A radio group's item that names no label of its own.
// Works around: Qt names a group box as the label of every radio button in it, and a screen
// reader that says the group it enters (Orca 43) said the group's name twice, as the panel entered
// and as the item's label, and once more at each arrow key within the group.
// Seen with Qt 6.4.2 and Orca 43; Qt 6.8.2 still names the label, and Orca 48.1 says the group
// from the panel either way, as often with the label as without: kept on both.
// Not bound by version: the radio groups' items always present themselves this way.
// Still needed by tst_screenreader.py, which counts the group's name on entering it and at each
// arrow key; tst_accessibility's radioItemsNameTheirGroupOnlyAsParent holds the relations.

#include "RadioItemLabel.h"

#include <QAccessibleWidget>
#include <QRadioButton>

namespace {

// An item of a radio group as Qt presents a radio button, except that it names no label of its
// own: Qt (6.4.2 and 6.8.2 alike) names the group as its label, and a screen reader that says the
// group it enters (Orca 43) said the group's name twice, as the panel entered and as the item's
// label, and once more at each arrow key within the group. Orca 48.1 says the group from the panel
// either way, as often with the label as without (tst_screenreader.py counts it on both).
class RadioItemAccessible final : public QAccessibleWidget
{
public:
    explicit RadioItemAccessible(QRadioButton *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    {
    }

    // Its caption, without the mark of an accelerator, unless it is given a name of its own.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!item()->accessibleName().isEmpty())
            return item()->accessibleName();
        QString caption = item()->text();
        const qsizetype mark = caption.indexOf(u'&');
        if (mark >= 0 && mark + 1 < caption.size())
            caption.remove(mark, 1);
        return caption;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = item()->isChecked();
        state.pressed = item()->isDown();
        return state;
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        const QObject *group = item()->parent();
        related.removeIf([group](const auto &relation) {
            return relation.second == QAccessible::Label && relation.first
                && relation.first->object() == group;
        });
        return related;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (item()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() && item()->isEnabled())
            item()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QRadioButton *item() const { return static_cast<QRadioButton *>(widget()); }
};

} // namespace

QAccessibleInterface *accessibleRadioItem(QRadioButton *item)
{
    return new RadioItemAccessible(item);
}
