// The window as it comes up: its controls, their places and fonts, the keyboard.
#include "CaptionFit.h"
#include "FormPlaces.h"
#include "Pixels.h"
#include "TLabel.h"
#include "WindowTest.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtMath>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The window's outer rectangle, frame included, and how far from the design's whole pixels it can
// stand and measure. Windows keeps the frame in device pixels; Qt places the client area in whole
// logical pixels, which at a fractional scale leaves the frame up to a device pixel off, and it
// reads the frame back rounded twice over. So on Windows the rectangle is Windows' own.
QRect outerGeometry(QWidget &window)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return window.frameGeometry();
    RECT outer;
    GetWindowRect(reinterpret_cast<HWND>(window.winId()), &outer);
    const qreal scale = window.devicePixelRatio();
    return QRect(QPoint(qRound(outer.left / scale), qRound(outer.top / scale)),
                 QSize(qRound((outer.right - outer.left) / scale),
                       qRound((outer.bottom - outer.top) / scale)));
#else
    return window.frameGeometry();
#endif
}

int outerGeometrySlack(const QWidget &window)
{
#ifdef Q_OS_WIN
    const qreal scale = window.devicePixelRatio();
    return QGuiApplication::platformName() == QLatin1String("windows") && scale != qRound(scale);
#else
    Q_UNUSED(window);
    return 0;
#endif
}

bool isWithin(QPoint a, QPoint b, int slack)
{
    return qAbs(a.x() - b.x()) <= slack && qAbs(a.y() - b.y()) <= slack;
}

} // namespace

class tst_MainWindow : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    void startsInTheSetupView();
    void startsWithTheFocusInTheTextField();
    void keepsItsPlaceAndSize();
    void resolvesItsFonts_data();
    void resolvesItsFonts();
    void namesOnlyInstalledFamilies();
    void layoutHolds_data();
    void layoutHolds();
    void itemsAndGlyphsStayInsideTheirControls();
    void tabVisitsTheControlsInOrder();
    void tabEntersAGroupAtItsSelectedItemAfterAReset_data();
    void tabEntersAGroupAtItsSelectedItemAfterAReset();

    void altLetterPressesItsButton();
    void altBPressesOnlyAnEnabledButton();
    void altCCloses();
    void bareLetterWorksFromAFocusedButton();
    void enterPressesTheFocusedButton();
    void escapeDoesNothing();
    void groupBoxesKeepTheirFrames_data();
    void groupBoxesKeepTheirFrames();
    void programTestsFindTheControlsWhereTheFormPlacesThem_data();
    void programTestsFindTheControlsWhereTheFormPlacesThem();
    void programTestsClickOnTheirControls_data();
    void programTestsClickOnTheirControls();
};

void tst_MainWindow::startsInTheSetupView()
{
    QCOMPARE(d->form->windowTitle(), QStringLiteral("Gartenzaun-und Sägezahn-Chiffre"));
    QVERIFY(!d->form->windowIcon().isNull());

    for (const char *name : {"Label1", "Edit1", "GroupBox1", "Button1", "BitBtn1", "BitBtn2",
                             "BitBtn3", "RadioGroup1", "RadioGroup2", "Edit2", "Edit3", "Edit4",
                             "UpDown1", "StaticText1", "StaticText2", "StaticText3"})
        QVERIFY2(d->shown(name), name);
    for (const char *name : {"Label2", "Edit5", "Edit6", "StaticText4", "GroupBox2"})
        QVERIFY2(!d->shown(name), name);

    QCOMPARE(d->control<QLabel>("Label1")->text(), QStringLiteral("Plaintext"));
    QCOMPARE(d->control<QPushButton>("Button1")->text(), QStringLiteral("Chiffrieren"));
    QCOMPARE(d->control<QPushButton>("BitBtn1")->text(), QStringLiteral("&Wiederholen"));
    QCOMPARE(d->control<QPushButton>("BitBtn2")->text(), QStringLiteral("S&chließen"));
    QCOMPARE(d->control<QPushButton>("BitBtn3")->text(),
             QStringLiteral("&Blocktabellen einblenden"));
    QVERIFY(!d->control("BitBtn3")->isEnabled());
    QCOMPARE(d->text("Edit2"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit3"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit4"), QStringLiteral("2"));
    for (const char *name : {"Edit2", "Edit3", "Edit4"})
        QVERIFY2(!d->control(name)->isEnabled(), name);
    QCOMPARE(d->control<TRadioGroup>("RadioGroup1")->itemIndex(), 0);
    QCOMPARE(d->control<TRadioGroup>("RadioGroup2")->itemIndex(), 0);
    QCOMPARE(d->control<TRadioGroup>("RadioGroup2")->items(),
             (QStringList {QStringLiteral("den Textchreibe ich selbst ein"),
                           QStringLiteral("den Text will ich aus einer anderen Anwendung "
                                          "bereinigt einkopieren")}));
    QCOMPARE(d->control<TUpDown>("UpDown1")->position(), 2);
}

void tst_MainWindow::startsWithTheFocusInTheTextField()
{
    QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(d->text("Edit1"), QStringLiteral("ABC"));
}

void tst_MainWindow::keepsItsPlaceAndSize()
{
    TForm1 &form = *d->form;
    const QRect frame = outerGeometry(form);
    const QPoint designedPlace(FormPlaces::FormX, FormPlaces::FormY);
    const QSize designedSize(DesignOuterWidth, DesignOuterHeight);
    if (const int slack = outerGeometrySlack(form))
        QVERIFY(isWithin(frame.topLeft(), designedPlace, slack));
    else
        QCOMPARE(frame.topLeft(), designedPlace);
    if (form.windowHandle()->frameMargins().isNull()) {
        // Unframed, the client area is the inside of the frame the window was designed with.
        QCOMPARE(form.size(), QSize(FormPlaces::FormWidth, FormPlaces::FormHeight));
        QVERIFY(form.width() < designedSize.width() && form.height() < designedSize.height());
    } else if (const int slack = outerGeometrySlack(form)) {
        const QSize off = frame.size() - designedSize;
        QVERIFY2(qAbs(off.width()) <= slack && qAbs(off.height()) <= slack,
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    } else {
        QCOMPARE(frame.size(), designedSize);
    }
    QVERIFY(QRect(QPoint(), form.size()).contains(d->control("Panel1")->geometry()));
    QCOMPARE(d->control("Panel1")->geometry(), QRect(0, 0, 1017, 489));

    // Resizing moves nothing.
    const QRect edit = d->control("Edit1")->geometry();
    const QRect group = d->control("GroupBox1")->geometry();
    form.resize(640, 400);
    QTRY_COMPARE(form.size(), QSize(640, 400));
    QCOMPARE(d->control("Edit1")->geometry(), edit);
    QCOMPARE(d->control("GroupBox1")->geometry(), group);
}

void tst_MainWindow::resolvesItsFonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    // The family, a face drawn to its widths, or where there is none (DejaVu only), a face of its
    // kind.
    const QStringList sans {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Condensed")};
    const QStringList mono {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                            QStringLiteral("DejaVu Sans Mono")};
    const QStringList serif {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                             QStringLiteral("DejaVu Serif"),
                             QStringLiteral("DejaVu Serif Condensed")};
    const QStringList black {QStringLiteral("Arial Black"), QStringLiteral("Lato"),
                             QStringLiteral("Lato Black"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("DejaVu Sans")};
    QTest::newRow("default") << "Button1" << sans << 11 << false << false;
    QTest::newRow("big") << "Edit1" << mono << 19 << true << false;
    QTest::newRow("display") << "Edit2" << black << 13 << true << false;
    QTest::newRow("row") << "Edit7" << mono << 13 << true << false;
    QTest::newRow("rows caption") << "StaticText3" << serif << 16 << true << true;
    QTest::newRow("result caption") << "StaticText4" << sans << 11 << true << false;
}

// The families the window names are rarely installed outside Windows; what it shows must still
// be the intended face at the intended size.
void tst_MainWindow::resolvesItsFonts()
{
    QFETCH(QString, control);
    QFETCH(QStringList, families);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    const QFontInfo resolved(d->control(qPrintable(control))->font());
    QVERIFY2(families.contains(resolved.family()), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), pixels);
    QCOMPARE(resolved.weight() >= QFont::Bold, bold);
    QCOMPARE(resolved.italic(), italic);
}

// A family the system lacks costs a search of its font configuration for fallbacks each time a font
// names it, before its stand-in is found: the window names the stand-ins themselves.
void tst_MainWindow::namesOnlyInstalledFamilies()
{
    const QStringList installed = QFontDatabase::families();
    QList<QWidget *> widgets = d->form->findChildren<QWidget *>();
    widgets.prepend(d->form.get());
    for (const QWidget *widget : std::as_const(widgets)) {
        for (const QString &family : widget->font().families())
            QVERIFY2(installed.contains(family, Qt::CaseInsensitive),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + family));
    }
}

void tst_MainWindow::layoutHolds_data()
{
    addViewRows();
}

// Every control lies inside its parent, no two visible neighbours overlap, and every caption fits
// its control in the font it resolves to: in each of the window's views.
void tst_MainWindow::layoutHolds()
{
    QFETCH(QString, view);
    QVERIFY(d->enterView(view));

    const QList<QWidget *> widgets = d->form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        const QString name = controlName(widget, " item");

        QVERIFY2(QRect(QPoint(), widget->parentWidget()->size()).contains(widget->geometry()),
                 qPrintable(name + QLatin1String(" leaves its parent")));

        const QString misfit = captionMisfit(widget);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));

        for (QWidget *other : widgets) {
            if (other == widget || other->parentWidget() != widget->parentWidget()
                || !other->isVisible() || other->objectName() < widget->objectName())
                continue;
            // Neighbours may share a border line, as the stepper and its field do.
            const QRect shared = widget->geometry().intersected(other->geometry());
            QVERIFY2(shared.width() <= 1 || shared.height() <= 1,
                     qPrintable(name + QLatin1String(" overlaps ") + other->objectName()));
        }
    }
}

// What a style draws beside a caption keeps the form's design size with the captions, at a larger
// font DPI without scaling too: a radio item's text is not cut at the right by a grown mark, and a
// button's glyph stays inside its button's frame.
void tst_MainWindow::itemsAndGlyphsStayInsideTheirControls()
{
    QVERIFY(d->enterView(QStringLiteral("pasted")));
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const QImage window = d->form->grab().toImage();
    const qreal density = window.devicePixelRatio();
    const auto inWindow = [&](const QWidget *widget) {
        return QRect(widget->mapTo(d->form.get(), QPoint()), widget->size());
    };

    for (const char *group : {"RadioGroup1", "RadioGroup2"}) {
        QWidget *box = d->control(group);
        const QList<QRadioButton *> items = box->findChildren<QRadioButton *>();
        for (const QRadioButton *item : items)
            QVERIFY2(!inkAtRightEdge(window, inWindow(item), density), qPrintable(item->text()));

        // The frame's top line, where the group alone draws it, runs above the first item's mark.
        for (QRadioButton *item : items)
            item->hide();
        const QImage frame = box->grab().toImage();
        for (QRadioButton *item : items)
            item->show();
        // Down the middle, right of the caption.
        const int middle = frame.width() / 2;
        const QRgb ground = frame.pixel(middle, 0);
        int frameTop = frame.height();
        for (int y = 0; y < frame.height(); ++y) {
            if (frame.pixel(middle, y) != ground) {
                frameTop = y;
                break;
            }
        }
        QStyleOptionButton option;
        option.initFrom(items.front());
        const QRect mark = items.front()->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                                  &option, items.front());
        const int markTop = qFloor((items.front()->y() + mark.top()) * density);
        QVERIFY2(frameTop < markTop,
                 qPrintable(QStringLiteral("%1: the frame's line at %2 runs through the first mark "
                                           "from %3")
                                .arg(QLatin1String(group))
                                .arg(frameTop)
                                .arg(markTop)));

        // Fusion runs the frame below its caption (the Windows styles run it through the
        // caption's middle, and break it there): the caption, left of that column, ends a clear
        // row above the line. The line is three pixels below the caption's line, which is as
        // tall as the caption's font or a radio mark, whichever is taller; the line of its frame
        // image lies one pixel inside the image. Scaled, the smoothed line tints the device row
        // above the first it covers.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive)
            == 0) {
            const Ink caption = inkIn(frame, QRect(0, 0, middle, frameTop));
            QVERIFY2(!caption.isEmpty() && caption.bounds.bottom() + 1 < frameTop,
                     qPrintable(QStringLiteral("%1: the frame's line at %2 runs through the "
                                               "caption")
                                    .arg(QLatin1String(group))
                                    .arg(frameTop)));
            const int captionLine = std::max(
                box->fontMetrics().height(),
                box->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, box));
            const int designed = qFloor((captionLine + 3 + 1) * density);
            const int tinted = density == 1 ? designed : designed - 1;
            QVERIFY2(frameTop >= tinted && frameTop <= designed,
                     qPrintable(QStringLiteral("%1: the frame's line at %2, not at %3")
                                    .arg(QLatin1String(group))
                                    .arg(frameTop)
                                    .arg(designed)));
        }
    }

    for (const char *button : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        const QRect area = inWindow(d->control(button));
        const QRect device((QPointF(area.topLeft()) * density).toPoint(),
                           (QSizeF(area.size()) * density).toSize());
        QRect glyph;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                if (QColor(window.pixel(x, y)).hslSaturation() >= 128)
                    glyph |= QRect(x, y, 1, 1);
        // The help glyph is grey while its button is disabled.
        if (glyph.isNull())
            continue;
        const int frame = qCeil(3 * density);
        QVERIFY2(device.adjusted(frame, frame, -frame, -frame).contains(glyph),
                 qPrintable(QStringLiteral("%1: glyph %2 x %3 in a button of %4 x %5")
                                .arg(QLatin1String(button))
                                .arg(glyph.width())
                                .arg(glyph.height())
                                .arg(device.width())
                                .arg(device.height())));
    }
}

void tst_MainWindow::tabVisitsTheControlsInOrder()
{
    QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit1"));
    const QList<QWidget *> expected = {
        d->control("Button1"),     d->control("BitBtn1"),     d->control("BitBtn2"),
        d->item("RadioGroup1", 0), d->item("RadioGroup2", 0), d->control("UpDown1"),
        d->control("Edit1"),
    };
    QList<QWidget *> visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

void tst_MainWindow::tabEntersAGroupAtItsSelectedItemAfterAReset_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<int>("tabs");
    // The run enables the block tables' toggle, which lies between the two groups.
    QTest::addColumn<int>("tabsAfterTheRun");

    QTest::newRow("direction") << QByteArray("RadioGroup1") << 4 << 4;
    QTest::newRow("source") << QByteArray("RadioGroup2") << 5 << 6;
}

// By keys alone: the second item chosen with Down, a run, Alt+W, and Tab back to the group. The
// reset selected the first item while the focus was away; Tab lands on it, and Down chooses the
// second item again.
void tst_MainWindow::tabEntersAGroupAtItsSelectedItemAfterAReset()
{
    QFETCH(QByteArray, group);
    QFETCH(int, tabs);
    QFETCH(int, tabsAfterTheRun);
    auto *radioGroup = d->control<TRadioGroup>(group.constData());
    const auto tabToTheGroup = [&](int times) {
        QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit1"));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
    tabToTheGroup(tabs);
    QCOMPARE(QApplication::focusWidget(), d->item(group.constData(), 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(radioGroup->itemIndex(), 1);
    QVERIFY(d->run());
    QTRY_VERIFY(d->shown("Edit6"));
    QTest::keyClick(d->form.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(radioGroup->itemIndex(), 0);

    tabToTheGroup(tabsAfterTheRun);
    QCOMPARE(QApplication::focusWidget(), d->item(group.constData(), 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(radioGroup->itemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), d->item(group.constData(), 1));
}

void tst_MainWindow::altLetterPressesItsButton()
{
    QSignalSpy reset(d->control<QPushButton>("BitBtn1"), &QPushButton::clicked);
    QTest::keyClick(d->form.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(reset.size(), 1);
    // From inside the text field too, where the letter is not typed.
    QTest::keyClick(d->edit("Edit1"), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(reset.size(), 2);
    QCOMPARE(d->text("Edit1"), QString());
}

void tst_MainWindow::altBPressesOnlyAnEnabledButton()
{
    // An animated click goes down at once and comes up later: a press that is coming shows now.
    auto *tables = d->control<QPushButton>("BitBtn3");
    QSignalSpy pressed(tables, &QPushButton::pressed);
    QTest::keyClick(d->form.get(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(pressed.size(), 0);
    QVERIFY(!tables->isDown());
    QVERIFY(!d->shown("GroupBox2"));

    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QVERIFY(d->run());
    QTest::keyClick(d->form.get(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(d->shown("GroupBox2"));
}

void tst_MainWindow::altCCloses()
{
    QTest::keyClick(d->edit("Edit1"), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!d->form->isVisible());
}

void tst_MainWindow::bareLetterWorksFromAFocusedButton()
{
    QSignalSpy reset(d->control<QPushButton>("BitBtn1"), &QPushButton::clicked);
    d->control("Button1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    QTRY_COMPARE(reset.size(), 1);

    d->item("RadioGroup2", 0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    QTRY_VERIFY(!d->form->isVisible());
}

void tst_MainWindow::enterPressesTheFocusedButton()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QTest::keyClick(d->edit("Edit1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->control("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(d->shown("Edit6"));
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACBD"));
}

void tst_MainWindow::escapeDoesNothing()
{
    // No button is the cancel button: none goes down, as an animated click would at once.
    std::vector<std::unique_ptr<QSignalSpy>> presses;
    for (QPushButton *button : d->form->findChildren<QPushButton *>())
        presses.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::pressed));
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QTest::keyClick(d->edit("Edit1"), Qt::Key_Escape);
    d->control("Button1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    for (const auto &pressed : presses)
        QCOMPARE(pressed->size(), 0);
    QVERIFY(d->form->isVisible());
    QVERIFY(d->shown("Button1"));
    QCOMPARE(d->text("Edit1"), QStringLiteral("ABCD"));
}

void tst_MainWindow::groupBoxesKeepTheirFrames_data()
{
    QTest::addColumn<QString>("group");
    for (const char *group : {"GroupBox1", "RadioGroup1", "RadioGroup2"})
        QTest::newRow(group) << group;
}

// A group's frame runs along its bottom too, at every scale: at a fractional one the last line
// lies across device pixels, where a style can lose it.
void tst_MainWindow::groupBoxesKeepTheirFrames()
{
    QFETCH(QString, group);
    const QWidget *box = d->control(qPrintable(group));
    const QImage window = d->form->grab().toImage();
    const qreal scale = d->form->devicePixelRatio();
    const QRect area(box->mapTo(d->form.get(), QPoint()), box->size());
    const int x = qRound((area.left() + area.width() / 2.0) * scale);
    const int inside = qGray(window.pixel(x, qRound((area.bottom() - 6) * scale)));
    int darkest = 255;
    for (int y = qRound((area.bottom() - 3) * scale); y < qRound((area.bottom() + 1) * scale); ++y)
        darkest = std::min(darkest, qGray(window.pixel(x, y)));
    QVERIFY2(inside - darkest >= 10,
             qPrintable(QStringLiteral("no line at the bottom: grey %1 inside, %2 at the edge")
                            .arg(inside)
                            .arg(darkest)));
}

void tst_MainWindow::programTestsFindTheControlsWhereTheFormPlacesThem_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    for (const FormPlaces::Place &place : FormPlaces::All)
        QTest::newRow(place.name) << QString::fromLatin1(place.name)
                                  << QRect(place.x, place.y, place.width, place.height);
}

// The tests that drive the real program from outside cannot ask the window where its controls
// are: they click at and read the places that the build reads from the form for them
// (FormPlaces.h, places.sh). Those are where the window puts its controls.
void tst_MainWindow::programTestsFindTheControlsWhereTheFormPlacesThem()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    const QWidget *target = d->control(qPrintable(control));
    QRect expected = place;
    // A caption widens to fit its text, keeping its place: its width is its text's.
    if (qobject_cast<const TLabel *>(target))
        expected.setWidth(target->width());
    QCOMPARE(QRect(target->mapTo(d->form.get(), QPoint()), target->size()), expected);
}

void tst_MainWindow::programTestsClickOnTheirControls_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("click");
    const auto centre = [](const FormPlaces::Place &place) {
        return QPoint(place.centreX(), place.centreY());
    };
    QTest::newRow("Schließen") << "setup"
                               << "BitBtn2" << centre(FormPlaces::BitBtn2);
    QTest::newRow("Schließen on the result") << "result"
                                             << "BitBtn2" << centre(FormPlaces::BitBtn2);
    QTest::newRow("typed text") << "setup"
                                << "Edit1" << centre(FormPlaces::Edit1);
    QTest::newRow("result") << "result"
                            << "Edit6" << centre(FormPlaces::Edit6);
}

// Where they click, in the view they click in, nothing lies over the control.
void tst_MainWindow::programTestsClickOnTheirControls()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    QFETCH(QPoint, click);
    QVERIFY(d->enterView(view));
    const QWidget *target = d->control(qPrintable(control));
    const QWidget *hit = d->form->childAt(click);
    QVERIFY2(hit && (hit == target || target->isAncestorOf(hit)),
             qPrintable(QStringLiteral("%1,%2 is on %3")
                            .arg(click.x())
                            .arg(click.y())
                            .arg(hit ? hit->objectName() : QStringLiteral("nothing"))));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
