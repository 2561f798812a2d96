// Accelerators pressed by their bare letter from a focused button.
#include "ControlTest.h"
#include "Mnemonics.h"
#include "TEdit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class tst_Mnemonics : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void bareMnemonicPressesFromAFocusedButton();
};

void tst_Mnemonics::bareMnemonicPressesFromAFocusedButton()
{
    auto *alpha = new QPushButton(QStringLiteral("&Alpha"), m_window.get());
    auto *beta = new QPushButton(QStringLiteral("&Beta"), m_window.get());
    auto *radio = new QRadioButton(QStringLiteral("Radio"), m_window.get());
    auto *edit = new TEdit(m_window.get());
    beta->move(0, 40);
    radio->move(0, 80);
    edit->move(0, 120);
    enableBareMnemonics(m_window.get());
    QSignalSpy betaClicked(beta, &QPushButton::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    alpha->setFocus();
    QTest::keyClick(alpha, Qt::Key_B);
    QTRY_COMPARE(betaClicked.size(), 1);

    radio->setFocus();
    QTest::keyClick(radio, Qt::Key_B, Qt::ShiftModifier);
    QTRY_COMPARE(betaClicked.size(), 2);

    // In a text field the letter is typed, and a disabled or hidden button is not pressed.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(edit->text(), QStringLiteral("b"));
    alpha->setFocus();
    beta->setEnabled(false);
    // An animated click goes down at once and comes up later: a press that is coming shows now.
    QSignalSpy betaPressed(beta, &QPushButton::pressed);
    QTest::keyClick(alpha, Qt::Key_B);
    beta->setEnabled(true);
    beta->hide();
    QTest::keyClick(alpha, Qt::Key_B);
    QCOMPARE(betaPressed.size(), 0);
    QVERIFY(!beta->isDown());
    QCOMPARE(betaClicked.size(), 2);
}

QTEST_MAIN(tst_Mnemonics)
#include "tst_mnemonics.moc"
