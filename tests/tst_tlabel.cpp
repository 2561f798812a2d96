// The caption that widens to its text.
#include "ControlTest.h"
#include "TLabel.h"

#include <QTest>

class tst_TLabel : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void labelWidensToItsText();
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

QTEST_MAIN(tst_TLabel)
#include "tst_tlabel.moc"
