// How the window looks where the desktop asks for high contrast, from its rendered pixels: the
// desktop's request comes from outside, as a GTK desktop makes it (tests/CMakeLists.txt runs the
// test under each), and GARTENZAUN_EXPECTED_CONTRAST says which way round the desktop asked, "dark
// on light" or "light on dark".
#include "Pixels.h"
#include "StartUp.h"
#include "TEdit.h"
#include "WindowTest.h"

#include <QImage>
#include <QPixmap>
#include <dlfcn.h>

namespace {

// What high contrast asks of the texts: as much as the guidelines' enhanced contrast (WCAG 2, AAA),
// and of the disabled ones and the designed colours what any text needs. A control's edge,
// what tells a field or a button from the ground, needs what a graphic does.
constexpr double HighContrastText = 7.0;
constexpr double Text = 4.5;
constexpr double Edge = 3.0;

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

QString ratioText(QRgb ink, QRgb ground)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(describe(ink), describe(ground))
        .arg(contrast(ink, ground), 0, 'f', 2);
}

} // namespace

class tst_HighContrast : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void groundIsTheDesktops();
    void textsRead_data();
    void textsRead();
    void edgesStandOut_data();
    void edgesStandOut();
    void followsAChangeOfTheme();

private:
    QImage window();
    QRect inWindow(const QWidget *widget) const;

    bool m_darkGround = false;
};

void tst_HighContrast::initTestCase()
{
    const QString expected = qEnvironmentVariable("GARTENZAUN_EXPECTED_CONTRAST");
    QVERIFY2(expected == QLatin1String("dark on light")
                 || expected == QLatin1String("light on dark"),
             "GARTENZAUN_EXPECTED_CONTRAST says neither \"dark on light\" nor \"light on dark\"");
    m_darkGround = expected == QLatin1String("light on dark");
    // Qt's GTK platform theme brings GTK into the process; without it, Qt uses a theme of its own
    // and hears nothing of GTK's.
    if (!dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD))
        QSKIP("Qt's GTK platform theme is not installed (Debian: qt6-gtk-platformtheme)");
    QVERIFY(prepareApplication());
}

QImage tst_HighContrast::window()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    return d->form->grab().toImage();
}

QRect tst_HighContrast::inWindow(const QWidget *widget) const
{
    return QRect(widget->mapTo(d->form.get(), QPoint()), widget->size());
}

// The window's ground is black or white as the desktop asked, in every view.
void tst_HighContrast::groundIsTheDesktops()
{
    QVERIFY(d->enterView(QStringLiteral("result")));
    // Between the result field and the stepper, where nothing is drawn.
    const QRgb ground = window().pixel(inWindow(d->control("Edit6")).topLeft() - QPoint(-100, 20));
    const QRgb expected = m_darkGround ? Black : White;
    QVERIFY2(
        distance(ground, expected) <= 4,
        qPrintable(
            QStringLiteral("ground %1, asked for %2").arg(describe(ground), describe(expected))));
}

void tst_HighContrast::textsRead_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // typed into a field first, where given
    QTest::addColumn<double>("ratio");

    QTest::newRow("text label") << "setup"
                                << "Label1" << QString() << HighContrastText;
    QTest::newRow("count caption") << "setup"
                                   << "StaticText1" << QString() << HighContrastText;
    QTest::newRow("typed text") << "setup"
                                << "Edit1" << QStringLiteral("GARTENZAUN") << HighContrastText;
    QTest::newRow("direction item") << "setup"
                                    << "RadioGroup1" << QString() << HighContrastText;
    QTest::newRow("run button") << "setup"
                                << "Button1" << QString() << HighContrastText;
    QTest::newRow("disabled tables button") << "setup"
                                            << "BitBtn3" << QString() << Text;
    QTest::newRow("rows caption, maroon") << "setup"
                                          << "StaticText3" << QString() << Text;
    QTest::newRow("result") << "result"
                            << "Edit6" << QString() << HighContrastText;
    QTest::newRow("disabled count") << "result"
                                    << "Edit2" << QString() << Text;
    QTest::newRow("block row") << "tables"
                               << "Edit7" << QString() << HighContrastText;
}

// Every text reads at high contrast on what it lies on; the disabled ones and those in the
// window's own colours at what text needs.
void tst_HighContrast::textsRead()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(double, ratio);
    QVERIFY(d->enterView(view));
    QWidget *widget = d->control(qPrintable(control));
    QVERIFY(widget->isVisible());
    if (!text.isEmpty()) {
        TEdit *field = d->edit(qPrintable(control));
        field->setText(text);
        field->setCursorPosition(0);
    }

    // Inside a control's frame, where it has one.
    const Ink ink = inkIn(window(), inWindow(widget).adjusted(3, 3, -3, -3));
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    QVERIFY2(contrast(ink.core, ink.background) >= ratio,
             qPrintable(ratioText(ink.core, ink.background)));
}

void tst_HighContrast::edgesStandOut_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");

    QTest::newRow("typed text field") << "setup"
                                      << "Edit1";
    QTest::newRow("run button") << "setup"
                                << "Button1";
    QTest::newRow("disabled count") << "setup"
                                    << "Edit2";
    QTest::newRow("result field") << "result"
                                  << "Edit6";
    QTest::newRow("block row") << "tables"
                               << "Edit7";
}

// A field or a button shows where it begins: the strongest pixel on each of its edges stands out
// from the ground round it.
void tst_HighContrast::edgesStandOut()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    QVERIFY(d->enterView(view));
    QWidget *widget = d->control(qPrintable(control));
    QVERIFY(widget->isVisible());

    const QImage shown = window();
    const QRect area = inWindow(widget);
    const QRgb ground = shown.pixel(area.topLeft() - QPoint(2, 2));
    const auto strongest = [&](const QPoint &from, const QPoint &step, int count) {
        QRgb best = ground;
        for (int i = 0; i < count; ++i) {
            const QRgb pixel = shown.pixel(from + i * step) & RGB_MASK;
            if (contrast(pixel, ground) > contrast(best, ground))
                best = pixel;
        }
        return best;
    };
    // Along the middle of each edge, two pixels deep, where a rounded corner does not reach.
    const int w = area.width(), h = area.height();
    const struct
    {
        const char *edge;
        QRgb ink;
    } edges[] = {
        {"top", strongest(area.topLeft() + QPoint(w / 2, 0), QPoint(0, 1), 2)},
        {"bottom", strongest(area.bottomLeft() + QPoint(w / 2, -1), QPoint(0, 1), 2)},
        {"left", strongest(area.topLeft() + QPoint(0, h / 2), QPoint(1, 0), 2)},
        {"right", strongest(area.topRight() + QPoint(-1, h / 2), QPoint(1, 0), 2)},
    };
    for (const auto &edge : edges)
        QVERIFY2(contrast(edge.ink, ground) >= Edge,
                 qPrintable(QLatin1String(edge.edge) + QLatin1String(": ")
                            + ratioText(edge.ink, ground)));
}

// A desktop that changes GTK's theme while the window is open (where GTK_THEME does not hold it
// fast) has the window follow: out of high contrast and back.
void tst_HighContrast::followsAChangeOfTheme()
{
    if (qEnvironmentVariableIsSet("GTK_THEME"))
        QSKIP("GTK_THEME holds GTK's theme whatever its settings say");
    void *const gtk = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY(gtk);
    const auto settingsDefault
        = reinterpret_cast<void *(*)()>(dlsym(gtk, "gtk_settings_get_default"));
    const auto objectSet
        = reinterpret_cast<void (*)(void *, const char *, ...)>(dlsym(gtk, "g_object_set"));
    QVERIFY(settingsDefault && objectSet);
    const auto setTheme = [&](const char *name) {
        objectSet(settingsDefault(), "gtk-theme-name", name, nullptr);
    };
    const QRgb highContrast = m_darkGround ? Black : White;
    const auto ground = [&] {
        return window().pixel(inWindow(d->control("Edit1")).topLeft() + QPoint(100, 60));
    };
    QCOMPARE(describe(ground()), describe(highContrast));

    setTheme("Adwaita");
    QTRY_VERIFY2(distance(ground(), highContrast) > 4, "still in high contrast under Adwaita");
    setTheme(m_darkGround ? "HighContrastInverse" : "HighContrast");
    QTRY_COMPARE(describe(ground()), describe(highContrast));
    dlclose(gtk);
}

QTEST_MAIN(tst_HighContrast)
#include "tst_highcontrast.moc"
