// The captioned group of radio buttons: what it reports, its keys and its layout.
#include "ControlTest.h"
#include "TRadioGroup.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests use the place in this list as the item index, so items(group)[2] stands for "Drei".
// The list is a snapshot of the children at the time of the call and has to be fetched after
// setItems().
QList<QRadioButton *> items(const TRadioGroup *group)
{
    return group->findChildren<QRadioButton *>();
}

} // namespace

// Each test puts its own group into m_window, which as the parent also deletes it. Items and any
// first selection are set before the window is shown. Tests that press keys wait until the window
// is active, since only then is there a focus widget to send them to; for clicks and geometry it
// is enough that the window is exposed.
class tst_TRadioGroup : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void radioGroupReportsChangesOnly();
    void radioGroupFollowsArrowKeys();
    // Qt Test finds this by the _data suffix and runs it first; the test of the same name then
    // runs once for each row.
    void tabEntersAtTheSelectedItem_data();
    void tabEntersAtTheSelectedItem();
    void radioGroupSpreadsItemsEvenly();
};

// Six requests follow the connection, and two of them change the index: the first click on the
// third item and the first setItemIndex(1). The others repeat the present index or name one that
// is refused.
void tst_TRadioGroup::radioGroupReportsChangesOnly()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 10, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    QCOMPARE(group->itemIndex(), -1);
    // Set before the connection is made, so this first selection is not among the reported values.
    group->setItemIndex(0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QList<int> reported;
    connect(group, &TRadioGroup::itemIndexChanged, group, [&](int index) {
        // The index already holds the new value when the change is told.
        QCOMPARE(group->itemIndex(), index);
        // A failed QCOMPARE above leaves just the lambda, so the index is then missing here and
        // the comparison of the whole list fails as well.
        reported << index;
    });

    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    group->setItemIndex(1);
    group->setItemIndex(1);
    // With three items 7 is past the end, and -1 is the index of no selection. Neither clears or
    // moves the selection, which stays at 1.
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
    // The focus widget is asked for anew before each key, because the arrow moves the focus to the
    // other button along with the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(group->itemIndex(), 0);
    // One report for each key: the button that loses its check must not add a second one.
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported[0][0].toInt(), 1);
    QCOMPARE(reported[1][0].toInt(), 0);
}

// Two directions times four kinds of change give eight rows. "selected" is the index expected
// after the change, starting from 1: "code" sets it to 0, "click" to 2, while "focus" and "none"
// leave it at 1.
void tst_TRadioGroup::tabEntersAtTheSelectedItem_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("selected");

    // The focus was last on the second item when the change came.
    for (const bool backwards : {false, true}) {
        const char *way = backwards ? "Shift+Tab" : "Tab";
        QTest::addRow("selected in code, %s", way) << "code" << backwards << 0;
        QTest::addRow("clicked, %s", way) << "click" << backwards << 2;
        QTest::addRow("focus put on another item in code, %s", way) << "focus" << backwards << 1;
        QTest::addRow("no change, %s", way) << "none" << backwards << 1;
    }
}

// Into the group by the keyboard, the focus lands on the selected item, from which the arrows
// move the selection; wherever the focus was in the group before and however the selection came.
void tst_TRadioGroup::tabEntersAtTheSelectedItem()
{
    QFETCH(QString, change);
    QFETCH(bool, backwards);
    QFETCH(int, selected);

    // Tab order follows the order of creation, so the group has to be made between the two push
    // buttons to be entered from either side.
    auto *before = new QPushButton(QStringLiteral("Davor"), m_window.get());
    before->setGeometry(10, 10, 80, 25);
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 40, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    group->setItemIndex(0);
    auto *after = new QPushButton(QStringLiteral("Danach"), m_window.get());
    after->setGeometry(10, 140, 80, 25);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const QList<QRadioButton *> buttons = items(group);

    // This first pass leaves the second item both selected and last focused. It also shows that
    // the group is a single tab stop: Tab from "Zwei" goes to the button after the group, not to
    // "Drei".
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), buttons[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons[1]);
    QCOMPARE(group->itemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);

    if (change == QLatin1String("code")) {
        group->setItemIndex(0);
    } else if (change == QLatin1String("click")) {
        QTest::mouseClick(buttons[2], Qt::LeftButton, {}, buttons[2]->rect().center());
        QCOMPARE(QApplication::focusWidget(), buttons[2]);
        // The focus leaves the group again, as the test has to enter it from outside.
        after->setFocus(Qt::MouseFocusReason);
    } else if (change == QLatin1String("focus")) {
        // Focus given in code moves no selection, so the last focused item (0) and the selected
        // one (1) now differ.
        buttons[0]->setFocus(Qt::OtherFocusReason);
        after->setFocus(Qt::OtherFocusReason);
    }
    QCOMPARE(group->itemIndex(), selected);

    if (backwards) {
        after->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), buttons[selected]);
    QVERIFY(buttons[selected]->isChecked());

    // The arrows move on from there, the focus and the selection together.
    const bool down = selected < buttons.size() - 1;
    // The last item has no neighbour below, so from 2 the step goes up to 1; from 0 and 1 it goes
    // down to 1 and 2. The test thus does not depend on what an arrow does at either end.
    QTest::keyClick(QApplication::focusWidget(), down ? Qt::Key_Down : Qt::Key_Up);
    const int next = selected + (down ? 1 : -1);
    QCOMPARE(group->itemIndex(), next);
    QCOMPARE(QApplication::focusWidget(), buttons[next]);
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
    // The first button's height serves as the measure: all items must have it, and each must start
    // exactly one slot below the one before, with no gap or overlap.
    const int slot = buttons[0]->height();
    // The height of one line of the group's font is taken as the lower edge of the caption.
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
    group->resize(193, 150);
    // Compared with the slot measured before the resize. No events are processed in between, so
    // the buttons must have their new heights by the time resize() returns.
    QVERIFY(items(group)[0]->height() > slot);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_TRadioGroup)
#include "tst_tradiogroup.moc"
