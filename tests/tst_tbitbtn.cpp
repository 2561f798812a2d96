// The bitmap buttons of a standard kind: captions, glyphs and the close kind's action.
#include "ControlTest.h"
#include "TBitBtn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_TBitBtn : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void bitBtnKinds_data();
    void bitBtnKinds();
    void bitBtnCloseKindClosesItsWindow();
    void bitBtnKeepsACaptionOfItsOwn();
};

void tst_TBitBtn::bitBtnKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");

    QTest::newRow("retry") << int(TBitBtn::bkRetry) << "&Wiederholen";
    QTest::newRow("close") << int(TBitBtn::bkClose) << "S&chließen";
    QTest::newRow("help") << int(TBitBtn::bkHelp) << "&Hilfe";
}

void tst_TBitBtn::bitBtnKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);

    TBitBtn button(m_window.get());
    button.setKind(TBitBtn::TBitBtnKind(kind));
    QCOMPARE(button.text(), caption);

    // A glyph that paints something, and paints it anew at twice the density.
    for (const qreal scale : {1.0, 2.0}) {
        const QPixmap glyph = button.icon().pixmap(QSize(16, 16), scale);
        QCOMPARE(glyph.size(), QSize(16, 16) * scale);
        const QImage image = glyph.toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(painted > image.width() * image.height() / 10, "the glyph is empty");
    }

    // Every press clicks; the close kind closes its window as well.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(m_window->isVisible(), kind != TBitBtn::bkClose);
    if (kind != TBitBtn::bkClose) {
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 2);
    }
}

void tst_TBitBtn::bitBtnCloseKindClosesItsWindow()
{
    auto *button = new TBitBtn(m_window.get());
    button->setKind(TBitBtn::bkClose);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!m_window->isVisible());
}

// A form may set the caption before the kind or after it.
void tst_TBitBtn::bitBtnKeepsACaptionOfItsOwn()
{
    TBitBtn own(m_window.get());
    own.setText(QStringLiteral("&Blocktabellen einblenden"));
    own.setKind(TBitBtn::bkHelp);
    QCOMPARE(own.text(), QStringLiteral("&Blocktabellen einblenden"));
    QVERIFY(!own.icon().isNull());

    // The caption of the kind it had is not a caption of its own.
    TBitBtn changed(m_window.get());
    changed.setKind(TBitBtn::bkRetry);
    changed.setKind(TBitBtn::bkClose);
    QCOMPARE(changed.text(), QStringLiteral("S&chließen"));
}

QTEST_MAIN(tst_TBitBtn)
#include "tst_tbitbtn.moc"
