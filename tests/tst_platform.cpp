// What the mends of platform/ rest on, and the set-up that gives the control kinds and the window
// their style and their start-up however they are made.
#include "ControlTest.h"
#include "DesignMetrics.h"
#include "FusionGroupFrame.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TRadioGroup.h"
#include "TUpDown.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <cmath>
#include <functional>

class tst_Platform : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void fusionHasItsGroupFrameImage();
    void vistaGroupFrameKeepsItsBottomLine_data();
    void vistaGroupFrameKeepsItsBottomLine();
    void controlKindsKeepTheDesignMetrics_data();
    void controlKindsKeepTheDesignMetrics();
    void formMadeWithoutTheStartUpHasIt();
};

// Fusion's group frame is drawn from an image among Qt's own resources, and without it Fusion draws
// the frame itself, through the first item at a larger font DPI: a Qt that drops or renames the
// image must fail here, not go on drawing the unmended frame.
void tst_Platform::fusionHasItsGroupFrameImage()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QSKIP("The image is read only under the Fusion style");
    const QPixmap nine = fusionGroupFrameImage();
    QVERIFY2(!nine.isNull(),
             "Qt has no :/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    // A nine-patch of six-pixel margins needs room for them on every side.
    QVERIFY(nine.width() > 12 && nine.height() > 12);
}

void tst_Platform::vistaGroupFrameKeepsItsBottomLine_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fractional");
    QTest::newRow("100 %") << 1.0 << false;
    QTest::newRow("125 %") << 1.25 << true;
    QTest::newRow("175 %") << 1.75 << true;
    QTest::newRow("200 %") << 2.0 << false;
}

// At Windows' fractional scales the system theme puts a group frame's bottom line on the first
// device row below the box, where nothing of the box is drawn (tst_winframes.sh sees it on the
// screen). Drawn into an image, the theme keeps the line inside either way: here the program's
// style must still draw it a logical pixel higher than the bare style at those scales, inside the
// box, and leave it where it is at whole ones.
void tst_Platform::vistaGroupFrameKeepsItsBottomLine()
{
    if (!QStyleFactory::keys().contains(QLatin1String("windowsvista"), Qt::CaseInsensitive))
        QSKIP("The Windows Vista style is only in the Windows build");
    QFETCH(qreal, ratio);
    QFETCH(bool, fractional);
    const std::unique_ptr<QProxyStyle> program
        = makeDesignMetricsStyle(QStringLiteral("windowsvista"));
    const std::unique_ptr<QStyle> bare(QStyleFactory::create(QStringLiteral("windowsvista")));
    auto *group = new QGroupBox(QStringLiteral("Arbeitsrichtung"), m_window.get());
    // A height that is a whole number of device pixels at every ratio here: the image is the box.
    group->setGeometry(10, 10, 200, 88);
    const QSize device = (QSizeF(group->size()) * ratio).toSize();

    // The lowest device row of the frame down the middle, below the caption.
    const auto lowestLine = [&](const QStyle &style) {
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QStyleOptionFrame frame;
            frame.initFrom(group);
            frame.rect = group->rect();
            frame.lineWidth = 1;
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, group);
        }
        int lowest = -1;
        for (int y = device.height() / 2; y < device.height(); ++y) {
            if (qAlpha(image.pixel(device.width() / 2, y)) > 0)
                lowest = y;
        }
        return lowest;
    };
    const int drawn = lowestLine(*program);
    const int unmended = lowestLine(*bare);
    QVERIFY2(drawn >= 0, "no bottom line inside the box");
    QVERIFY2(
        drawn >= device.height() - 2 * int(std::ceil(ratio)),
        qPrintable(QStringLiteral("the bottom line at device row %1 of %2, far from the bottom")
                       .arg(drawn)
                       .arg(device.height())));
    if (fractional)
        QVERIFY2(drawn < unmended,
                 qPrintable(QStringLiteral("the bottom line at device row %1, where the bare style "
                                           "draws it")
                                .arg(drawn)));
    else
        QCOMPARE(drawn, unmended);
}

void tst_Platform::controlKindsKeepTheDesignMetrics_data()
{
    using Make = std::function<QWidget *(QWidget *)>;
    QTest::addColumn<Make>("make");
    QTest::newRow("bitmap button") << Make([](QWidget *parent) { return new TBitBtn(parent); });
    QTest::newRow("radio group") << Make([](QWidget *parent) { return new TRadioGroup(parent); });
    QTest::newRow("radio group's item") << Make([](QWidget *parent) {
        auto *group = new TRadioGroup(parent);
        group->setItems({QStringLiteral("Chiffrieren")});
        return group->findChild<QRadioButton *>();
    });
    // A control kind yet to come, built on the same base.
    QTest::newRow("new kind") << Make(
        [](QWidget *parent) { return new DesignSized<QCheckBox>(parent); });
}

// A control kind has the style that keeps its design metrics from its making, whoever makes it
// and whatever is done with it after: over the application's own style.
void tst_Platform::controlKindsKeepTheDesignMetrics()
{
    using Make = std::function<QWidget *(QWidget *)>;
    QFETCH(Make, make);
    const QWidget *control = make(m_window.get());
    QVERIFY(control);
    const auto *style = qobject_cast<const QProxyStyle *>(control->style());
    QVERIFY2(style, "the control has the application's style, not the design metrics");
    QCOMPARE(style->baseStyle()->name(), QApplication::style()->name());
}

// A window made by a caller that knows nothing of the start-up still speaks German, to a screen
// reader too, with the control kinds presented as what they are.
void tst_Platform::formMadeWithoutTheStartUpHasIt()
{
    const TForm1 form;
    QCOMPARE(QLocale().language(), QLocale::German);
    const auto *field = form.findChild<TEdit *>(QStringLiteral("Edit1"));
    QVERIFY(field);
    QCOMPARE(field->locale().name(), QStringLiteral("de_DE"));
    const auto *stepper = form.findChild<TUpDown *>();
    QVERIFY(stepper);
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<TUpDown *>(stepper))->role(),
             QAccessible::SpinBox);
    QVERIFY(!QGuiApplication::desktopFileName().isEmpty());
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
