// How the window looks to a person: what its rendered pixels show in each view, beside what the
// palette and the fonts hold.
#include "FormDriver.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <cmath>

namespace {

const QColor Black(0, 0, 0);
const QColor Maroon(128, 0, 0);
const QColor Red(255, 0, 0);

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// What text leaves on an area of the window: every pixel that differs from the area's commonest
// colour is ink, counted by how far it goes from that colour towards the strongest ink.
struct Ink
{
    QRgb background = 0;
    QRgb core = 0; // the pixel farthest from the background: the inside of a stroke
    QRect bounds; // of the pixels at least a quarter of the way to the core
    double coverage = 0; // in pixels of full ink

    bool isEmpty() const { return bounds.isEmpty(); }
};

Ink inkIn(const QImage &image, const QRect &area)
{
    Ink ink;
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & RGB_MASK];
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink.background = it.key();
        }
    }

    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = distance(image.pixel(x, y), ink.background);
            if (d > strongest) {
                strongest = d;
                ink.core = image.pixel(x, y) & RGB_MASK;
            }
        }
    }
    if (strongest < 32)
        return ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = distance(image.pixel(x, y), ink.background);
            ink.coverage += double(d) / strongest;
            if (4 * d >= strongest)
                ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QString describe(QRgb rgb)
{
    return QColor(rgb).name();
}

} // namespace

class tst_Look : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void captionsDrawInTheirColours_data();
    void captionsDrawInTheirColours();

private:
    // Brings the window into a view: "setup", "pasted" (the pasted source chosen), "result"
    // (GEHEIMNACHRICHT enciphered over three rows) or "tables" (the result with the block tables).
    bool enter(const QString &view);
    // The window as it is drawn, without a text cursor, and where a control lies in it.
    QImage window();
    QRect inWindow(const QWidget *widget) const;

    std::unique_ptr<FormDriver> d;
};

void tst_Look::init()
{
    d = std::make_unique<FormDriver>();
    QVERIFY(d->waitActive());
}

void tst_Look::cleanup()
{
    d.reset();
}

bool tst_Look::enter(const QString &view)
{
    if (view == QLatin1String("result"))
        return d->typeInto("Edit1", QStringLiteral("GEHEIMNACHRICHT")) && d->step(btNext)
            && d->run() && d->shown("Edit6");
    if (view == QLatin1String("tables"))
        return d->enterView(QStringLiteral("result"));
    return d->enterView(view);
}

QImage tst_Look::window()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    return d->form->grab().toImage();
}

QRect tst_Look::inWindow(const QWidget *widget) const
{
    return QRect(widget->mapTo(d->form.get(), QPoint()), widget->size());
}

void tst_Look::captionsDrawInTheirColours_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("setup: text label") << "setup"
                                       << "Label1" << Black;
    QTest::newRow("setup: count caption") << "setup"
                                          << "StaticText1" << Black;
    QTest::newRow("setup: block length caption") << "setup"
                                                 << "StaticText2" << Black;
    QTest::newRow("setup: rows caption") << "setup"
                                         << "StaticText3" << Maroon;
    QTest::newRow("pasted: text label") << "pasted"
                                        << "Label2" << Black;
    QTest::newRow("pasted: rows caption") << "pasted"
                                          << "StaticText3" << Maroon;
    QTest::newRow("result: rows caption") << "result"
                                          << "StaticText3" << Maroon;
    QTest::newRow("result: result caption") << "result"
                                            << "StaticText4" << Red;
    QTest::newRow("tables: rows caption") << "tables"
                                          << "StaticText3" << Maroon;
    QTest::newRow("tables: result caption") << "tables"
                                            << "StaticText4" << Red;
}

// A caption's ink has the colour the window gives it, and lies whole inside the caption.
void tst_Look::captionsDrawInTheirColours()
{
    QFETCH(QString, view);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QVERIFY(enter(view));
    QWidget *label = d->control(qPrintable(caption));
    QVERIFY(label->isVisible());

    const QRect area = inWindow(label);
    const Ink ink = inkIn(window(), area);
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    QVERIFY2(
        distance(ink.core, colour.rgb()) <= 40,
        qPrintable(QStringLiteral("ink %1, expected %2").arg(describe(ink.core), colour.name())));
    // Text starts at the caption's left edge; a caption too small cuts it at the other edges.
    QVERIFY2(area.adjusted(0, 1, -1, -1).contains(ink.bounds),
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4 reaches the edge of %5,%6 %7x%8")
                            .arg(ink.bounds.x())
                            .arg(ink.bounds.y())
                            .arg(ink.bounds.width())
                            .arg(ink.bounds.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));

    QCOMPARE(label->palette().color(label->foregroundRole()), colour);
}

QTEST_MAIN(tst_Look)
#include "tst_look.moc"
