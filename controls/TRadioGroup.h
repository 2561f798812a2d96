#pragma once

#include "DesignMetrics.h"

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons, one per item, laid out evenly down the group. Exactly one
// item is selected once an index has been set. Tab and Shift+Tab come into the group at the
// selected item, however it was selected, and the arrow keys move the selection from there.
class TRadioGroup : public DesignSized<QGroupBox>
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList &items);

    // The selected item, or -1 before one is selected.
    int itemIndex() const;
    // Selects an item; an index outside the items is ignored.
    void setItemIndex(int index);

Q_SIGNALS:
    // A different item has become selected: by a click, by the arrow keys or by setItemIndex().
    // Selecting the selected item again does not emit it.
    void itemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void arrangeItems();

    QButtonGroup *m_group;
};
