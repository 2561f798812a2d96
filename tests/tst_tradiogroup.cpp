// The captioned group of radio buttons: what it reports, its keys and its layout.
#include "ControlTest.h"
#include "TRadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests take a button's place in this list as its item index, so they rely on the buttons
// being children of the group in item order.
QList<QRadioButton *> items(const TRadioGroup *group)
{
    return group->findChildren<QRadioButton *>();
}

} // namespace

class tst_TRadioGroup : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void radioGroupReportsChangesOnly();
    void radioGroupFollowsArrowKeys();
    void radioGroupSpreadsItemsEvenly();
};

void tst_TRadioGroup::radioGroupReportsChangesOnly()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 10, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    QCOMPARE(group->itemIndex(), -1);
    // Chosen before the handler is connected, so this move from -1 to 0 is not among the changes
    // counted below.
    group->setItemIndex(0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QList<int> reported;
    // A failed QCOMPARE leaves only this lambda, before the index is recorded, so the list
    // compared at the end comes up short as well.
    connect(group, &TRadioGroup::itemIndexChanged, group, [&](int index) {
        // The index already holds the new value when the change is told.
        QCOMPARE(group->itemIndex(), index);
        reported << index;
    });

    // From item 0, the first click reports 2 and the second changes nothing. Then 1 is reported
    // once; its repeat, the 7 past the last item and the -1 leave list and index alone.
    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    group->setItemIndex(1);
    group->setItemIndex(1);
    group->setItemIndex(7);
    group->setItemIndex(-1);
    QCOMPARE(reported, (QList<int> {2, 1}));
    QCOMPARE(group->itemIndex(), 1);
}

void tst_TRadioGroup::radioGroupFollowsArrowKeys()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 10, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    group->setItemIndex(0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy reported(group, &TRadioGroup::itemIndexChanged);

    items(group)[0]->setFocus();
    // The focus widget is looked up for each key, because an arrow key can move the focus to the
    // button it selects.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(group->itemIndex(), 0);
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported[0][0].toInt(), 1);
    QCOMPARE(reported[1][0].toInt(), 0);
}

void tst_TRadioGroup::radioGroupSpreadsItemsEvenly()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setTitle(QStringLiteral("Gruppe"));
    group->setGeometry(10, 10, 193, 81);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    const QList<QRadioButton *> buttons = items(group);
    QCOMPARE(buttons.size(), 3);
    // The first button's height is the slot for all: with a height of 20 and a first top of 18,
    // the tops must be 18, 38 and 58, edge to edge.
    const int slot = buttons[0]->height();
    const int titleBottom = group->fontMetrics().height();
    for (int i = 0; i < buttons.size(); ++i) {
        const QRect r = buttons[i]->geometry();
        QCOMPARE(r.height(), slot);
        QCOMPARE(r.top(), buttons[0]->y() + i * slot);
        QVERIFY2(r.top() >= titleBottom, "an item covers the caption");
        QVERIFY2(QRect(QPoint(), group->size()).contains(r), "an item leaves the group");
    }
    // The slots take up the group below its caption, whatever its height.
    QVERIFY(group->height() - buttons.last()->geometry().bottom() < slot);
    // No event loop runs between the resize and the check, so the buttons must be laid out again
    // within the resize itself.
    group->resize(193, 150);
    QVERIFY(items(group)[0]->height() > slot);
}

QTEST_MAIN(tst_TRadioGroup)
#include "tst_tradiogroup.moc"
