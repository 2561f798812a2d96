// The window on a screen of twice the density, unless QT_SCALE_FACTOR says otherwise.
#include "CaptionFit.h"
#include "Pixels.h"
#include "WindowTest.h"

#include <QImage>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr qreal Density = 2.0;

} // namespace

class tst_HighDpi : public WindowTest
{
    Q_OBJECT

public:
    static void initMain() { useWidgetTestDefaults("2"); }

private Q_SLOTS:
    void init();

    void grabHasFullResolution_data();
    void grabHasFullResolution();
    void captionsFit_data();
    void captionsFit();
    void glyphsAreDrawnAtDeviceResolution_data();
    void glyphsAreDrawnAtDeviceResolution();
    void windowIconHasItsOwnDetail();
};

void tst_HighDpi::init()
{
    WindowTest::init();
    QCOMPARE(d->form->devicePixelRatio(), Density);
}

void tst_HighDpi::grabHasFullResolution_data()
{
    addViewRows();
}

void tst_HighDpi::grabHasFullResolution()
{
    QFETCH(QString, view);
    QVERIFY(d->enterView(view));

    const QPixmap grab = d->form->grab();
    QCOMPARE(grab.devicePixelRatio(), Density);
    QCOMPARE(grab.size(), d->form->size() * Density);
    QCOMPARE(grab.deviceIndependentSize().toSize(), d->form->size());
    // The text is drawn at the screen's resolution, not enlarged after drawing.
    QVERIFY(!isPixelDoubled(grab.toImage()));
}

void tst_HighDpi::captionsFit_data()
{
    addViewRows();
}

// Every caption fits its control in the metrics of the scaled font, and no caption's text reaches
// its control's right edge in the grabbed window.
void tst_HighDpi::captionsFit()
{
    QFETCH(QString, view);
    QVERIFY(d->enterView(view));
    // The focus ring runs round the focused item's caption, out to the control's right edge when
    // the caption nearly fills it: that ring is no text.
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();

    const QImage window = d->form->grab().toImage();
    for (QWidget *widget : d->form->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        const QString name = controlName(widget, " item");
        const QString misfit = captionMisfit(widget);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QRadioButton *>(widget)) {
            const QRect inWindow(widget->mapTo(d->form.get(), QPoint()), widget->size());
            QVERIFY2(!inkAtRightEdge(window, inWindow, Density),
                     qPrintable(name + QLatin1String(": text cut off at the right")));
        }
    }
}

void tst_HighDpi::glyphsAreDrawnAtDeviceResolution_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("retry") << "BitBtn1";
    QTest::newRow("close") << "BitBtn2";
    QTest::newRow("help, disabled") << "BitBtn3";
}

void tst_HighDpi::glyphsAreDrawnAtDeviceResolution()
{
    QFETCH(QString, button);
    auto *bitBtn = d->control<QPushButton>(qPrintable(button));

    const QSize size = bitBtn->iconSize();
    const QIcon::Mode mode = bitBtn->isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap glyph = bitBtn->icon().pixmap(size, Density, mode);
    QCOMPARE(glyph.devicePixelRatio(), Density);
    QCOMPARE(glyph.size(), size * Density);
    QVERIFY2(!isPixelDoubled(glyph.toImage()), "the glyph is enlarged from a smaller one");
}

void tst_HighDpi::windowIconHasItsOwnDetail()
{
    const QSize size(32, 32);
    const QPixmap icon = d->form->windowIcon().pixmap(size, Density);
    QCOMPARE(icon.size(), size * Density);
    QVERIFY2(!isPixelDoubled(icon.toImage()), "the icon is enlarged from a smaller one");
    // The small screen still gets the icon drawn for it.
    const QImage small = d->form->windowIcon().pixmap(size, 1.0).toImage();
    QCOMPARE(small.size(), size);
    QCOMPARE(
        small.convertToFormat(QImage::Format_ARGB32),
        QImage(QStringLiteral(":/icons/gartenzaun-32.png")).convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(tst_HighDpi)
#include "tst_highdpi.moc"
