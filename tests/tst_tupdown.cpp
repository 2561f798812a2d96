// The up-down stepper: its steps, its range, its arrows and its keys.
#include "ControlTest.h"
#include "TUpDown.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>

// The stepper is driven by clicks on its arrows, by keys and by setPosition(), and each time both
// its position and its clicked signal are watched. A user's step must report after the position
// has moved; a position set in code must stay silent. The range used is 2 to 5, so that both ends
// can be reached in a few steps.
class tst_TUpDown : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void upDownMovesThenReports_data();
    void upDownMovesThenReports();
    void upDownSetPositionKeepsWithinRangeAndReportsNothing();
    void upDownArrowsShareItsArea();
    void upDownTakesArrowKeys();
    void upDownArrowsHaveSpokenNames();
};

void tst_TUpDown::upDownMovesThenReports_data()
{
    QTest::addColumn<int>("start");
    // The arrow is kept as an int and cast back to TUDBtnType in the test.
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("expected");

    QTest::newRow("up from min") << 2 << int(btNext) << 3;
    QTest::newRow("up to max") << 4 << int(btNext) << 5;
    // At either end the position stays, but the test still expects the click to be reported.
    QTest::newRow("up at max") << 5 << int(btNext) << 5;
    QTest::newRow("down from max") << 5 << int(btPrev) << 4;
    QTest::newRow("down at min") << 2 << int(btPrev) << 2;
}

void tst_TUpDown::upDownMovesThenReports()
{
    QFETCH(int, start);
    QFETCH(int, arrow);
    QFETCH(int, expected);

    auto *upDown = new TUpDown(m_window.get());
    upDown->setGeometry(10, 10, 17, 25);
    // The range comes before the position, because setPosition() clamps to the range in force at
    // the time of the call.
    upDown->setMin(2);
    upDown->setMax(5);
    upDown->setPosition(start);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // Empty until the signal comes, so a click that is never reported fails the comparisons below
    // instead of passing on a default value.
    std::optional<int> positionWhenTold;
    std::optional<TUDBtnType> arrowTold;
    connect(upDown, &TUpDown::clicked, upDown, [&](TUDBtnType button) {
        positionWhenTold = upDown->position();
        arrowTold = button;
    });
    QTest::mouseClick(upDown->arrow(TUDBtnType(arrow)), Qt::LeftButton);

    QCOMPARE(upDown->position(), expected);
    QCOMPARE(positionWhenTold, expected);
    QCOMPARE(arrowTold, TUDBtnType(arrow));
}

// 9 is brought down to 5 and -3 up to 2, rather than being refused.
void tst_TUpDown::upDownSetPositionKeepsWithinRangeAndReportsNothing()
{
    // On the stack this is destroyed before its parent window and takes itself off the window's
    // list of children, so it is not deleted twice.
    TUpDown upDown(m_window.get());
    upDown.setMin(2);
    upDown.setMax(5);
    QSignalSpy reported(&upDown, &TUpDown::clicked);
    upDown.setPosition(4);
    QCOMPARE(upDown.position(), 4);
    upDown.setPosition(9);
    QCOMPARE(upDown.position(), 5);
    upDown.setPosition(-3);
    QCOMPARE(upDown.position(), 2);
    QCOMPARE(reported.size(), 0);
}

void tst_TUpDown::upDownArrowsShareItsArea()
{
    TUpDown upDown(m_window.get());
    upDown.setGeometry(0, 0, 17, 25);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect up = upDown.arrow(btNext)->geometry();
    const QRect down = upDown.arrow(btPrev)->geometry();
    // united() gives the rectangle around both arrows, which must reach all four edges of the
    // control.
    QCOMPARE(up.united(down), QRect(0, 0, 17, 25));
    QVERIFY(!up.intersects(down));
    QVERIFY(up.top() < down.top());
}

void tst_TUpDown::upDownTakesArrowKeys()
{
    auto *upDown = new TUpDown(m_window.get());
    upDown->setMin(2);
    upDown->setMax(5);
    upDown->setPosition(2);
    QSignalSpy reported(upDown, &TUpDown::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    upDown->setFocus();
    QVERIFY(upDown->hasFocus());
    // From 2 the keys lead to 3, 4 and back to 3, each with a report of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(upDown->position(), 3);
    QCOMPARE(reported.size(), 3);
}

// The arrows show no text; a screen reader still has a name to say for each.
void tst_TUpDown::upDownArrowsHaveSpokenNames()
{
    TUpDown upDown(m_window.get());
    const auto spoken = [&](TUDBtnType arrow) {
        // Asks for the name as assistive software gets it, through the button's accessibility
        // interface.
        return QAccessible::queryAccessibleInterface(upDown.arrow(arrow))->text(QAccessible::Name);
    };
    // The names are compared literally, so a new wording in the control has to be made here too.
    QCOMPARE(spoken(btNext), QStringLiteral("Erhöhen"));
    QCOMPARE(spoken(btPrev), QStringLiteral("Verringern"));
}

QTEST_MAIN(tst_TUpDown)
#include "tst_tupdown.moc"
