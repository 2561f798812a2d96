// The caption that widens to its text.
#include "ControlTest.h"
#include "TLabel.h"

#include <QTest>

class tst_TLabel : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void labelWidensToItsText();
    void labelWidensToATextSetAsAnyLabel();
};

void tst_TLabel::labelWidensToItsText()
{
    auto *label = new TLabel(m_window.get());
    label->setGeometry(24, 16, 40, 13);
    label->setText(QStringLiteral("Hi"));
    QCOMPARE(label->geometry(), QRect(24, 16, 40, 13));
    label->setText(QStringLiteral("A caption much longer than the label"));
    QCOMPARE(label->pos(), QPoint(24, 16));
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

// The text set through a plain label's function, which TLabel's cannot replace, widens it too.
void tst_TLabel::labelWidensToATextSetAsAnyLabel()
{
    auto *caption = new TLabel(m_window.get());
    caption->setGeometry(24, 16, 40, 13);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QLabel *label = caption;
    label->setText(QStringLiteral("A caption much longer than the label"));
    QTRY_VERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
    QCOMPARE(caption->pos(), QPoint(24, 16));

    // Hidden, it widens as it is shown.
    caption->hide();
    label->setText(QStringLiteral("An even longer caption than the one before it was"));
    caption->show();
    QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
}

QTEST_MAIN(tst_TLabel)
#include "tst_tlabel.moc"
