// How the window looks to a person: what its rendered pixels show in each view, under a light, a
// dark and a high-contrast palette, beside what the palette and the fonts hold.
#include "Pixels.h"
#include "StartUp.h"
#include "TEdit.h"
#include "WindowTest.h"

#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSysInfo>
#include <QtEndian>
#include <cmath>
#include <utility>

namespace {

const QColor Black(0, 0, 0);
const QColor Maroon(128, 0, 0);
const QColor Red(255, 0, 0);

// The palettes of the desktops the window meets: the style's own light one, the dark ones of
// Adwaita (through Qt's GTK platform theme) and qt6ct, and high contrast either way round, whose
// disabled texts are Windows' own.
// Where a theme gives no Button and Light colours, they come from its Window colour.
struct Theme
{
    const char *name;
    QColor window, base, text, disabledText, disabledBase;
    QColor button = {}, light = {};
};

const Theme Themes[] = {
    {"light", {}, {}, {}, {}, {}},
    {"Adwaita dark", QColor(0x32, 0x32, 0x32), QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xec),
     QColor(0x91, 0x91, 0x90), QColor(0x32, 0x32, 0x32)},
    {"Adwaita dark, Qt 6.8", QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32), Qt::white,
     QColor(0x98, 0x98, 0x98), QColor(0x32, 0x32, 0x32)},
    {"qt6ct darker", QColor(0x3d, 0x3d, 0x3d), QColor(0x24, 0x24, 0x24), Qt::white,
     QColor(0x7f, 0x7f, 0x7f), QColor(0x3d, 0x3d, 0x3d)},
    // qt6ct's "darker" scheme as it comes: its Light is light, its buttons' faces dark.
    {"qt6ct darker, light Light", QColor(0x22, 0x20, 0x20), QColor(0x3d, 0x3d, 0x3d), Qt::white,
     QColor(0x7f, 0x7f, 0x7f), QColor(0x3d, 0x3d, 0x3d), QColor(0x42, 0x42, 0x45),
     QColor(0x97, 0x97, 0x97)},
    {"high contrast black on white", Qt::white, Qt::white, Qt::black, QColor(0x60, 0x00, 0x00),
     Qt::white},
    {"high contrast white on black", Qt::black, Qt::black, Qt::white, QColor(0x3f, 0xf2, 0x3f),
     Qt::black},
    {"black, white Light", Qt::black, Qt::black, Qt::white, QColor(0x3f, 0xf2, 0x3f), Qt::black,
     Qt::black, Qt::white},
};

// qt6ct's colour schemes as it ships them (Debian's qt6ct, /usr/share/qt6ct/colors): every role's
// colour in QPalette's order of roles, for the active, disabled and inactive groups. Dusk's
// ground is a mid grey, on which neither black's nor white's side of a colour is far away; airy
// gives disabled buttons a dark face and enabled ones a light one.
struct Scheme
{
    const char *name, *active, *disabled, *inactive;
};

const Scheme Schemes[] = {
    {"qt6ct scheme dusk",
     "#ff000000, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ff000000, "
     "#ffffffff, #ff000000, #ff7f7f7f, #ff7f7f7f, #ff707070, #ff308cc6, #ffffffff, "
     "#ff0000ff, #ffff00ff, #ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000",
     "#ffbebebe, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ffbebebe, "
     "#ffffffff, #ffbebebe, #ff7f7f7f, #ff7f7f7f, #ffb1aeab, #ff7f7f7f, #ffffffff, "
     "#ff0000ff, #ffff00ff, #ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000",
     "#ff000000, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ff000000, "
     "#ffffffff, #ff000000, #ff7f7f7f, #ff7f7f7f, #ff707070, #ff308cc6, #ffffffff, "
     "#ff0000ff, #ffff00ff, #ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000"},
    {"qt6ct scheme airy",
     "#ff000000, #ffdcdcdc, #ffdcdcdc, #ff5e5c5b, #ff646464, #ffe1e1e1, #ff000000, "
     "#ff0a0a0a, #ff0a0a0a, #ffc8c8c8, #ffffffff, #ffe7e4e0, #ff0986d3, #ff0a0a0a, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff646464, #ff050505, #80000000",
     "#ffffffff, #ff424245, #ffdcdcdc, #ff5e5c5b, #ff646464, #ffe1e1e1, #ff808080, "
     "#ffffffff, #ff808080, #ff969696, #ffc8c8c8, #ffe7e4e0, #ff0986d3, #ff808080, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff646464, #ffffffff, #80000000",
     "#ff323232, #ffb4b4b4, #ffdcdcdc, #ff5e5c5b, #ff646464, #ffe1e1e1, #ff323232, "
     "#ff323232, #ff323232, #ff969696, #ffc8c8c8, #ffe7e4e0, #ff0986d3, #ff323232, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff646464, #ff323232, #80000000"},
    {"qt6ct scheme waves",
     "#ffb0b0b0, #ff010b2c, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffb0b0b0, "
     "#ffb0b0b0, #ffb0b0b0, #ff010b2c, #ff010b2c, #ffb0b0b0, #ff302f2e, #ffb0b0b0, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff0a0a0a, #ffffffff, #80b0b0b0",
     "#ff808080, #ff010b2c, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, "
     "#ff808080, #ff808080, #ff00071d, #ff00071d, #ffb0b0b0, #ff00071d, #ff808080, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff0a0a0a, #ffffffff, #80b0b0b0",
     "#ffb0b0b0, #ff010b2c, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffb0b0b0, "
     "#ffb0b0b0, #ffb0b0b0, #ff010b2c, #ff010b2c, #ffb0b0b0, #ff302f2e, #ffb0b0b0, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff0a0a0a, #ffffffff, #80b0b0b0"},
    {"qt6ct scheme darker",
     "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, "
     "#ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
     "#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, "
     "#ffffffff, #ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff",
     "#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, "
     "#ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, "
     "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff"},
};

QStringList themeNames()
{
    QStringList names;
    for (const Theme &theme : Themes)
        names << QLatin1String(theme.name);
    for (const Scheme &scheme : Schemes)
        names << QLatin1String(scheme.name);
    return names;
}

// The palette of the window's own design: the style's light one.
bool isDesignedLook(const QString &theme)
{
    return theme == QLatin1String("light");
}

// Whether the style draws the fields' and buttons' grounds from the palette. The Windows Vista
// style draws them from the system's visual theme, light whatever the palette says; Windows gives
// it a palette of its own only in high contrast, where the style draws as the classic one does.
bool groundsFollowThePalette()
{
    return QApplication::style()->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive)
        != 0;
}

QPalette themePalette(const QString &name)
{
    const QPalette light = QApplication::style()->standardPalette();
    for (const Scheme &scheme : Schemes) {
        if (name != QLatin1String(scheme.name))
            continue;
        QPalette palette = light;
        for (const auto &[group, colours] : {std::pair(QPalette::Active, scheme.active),
                                             std::pair(QPalette::Disabled, scheme.disabled),
                                             std::pair(QPalette::Inactive, scheme.inactive)}) {
            const QStringList list = QString::fromLatin1(colours).split(QStringLiteral(", "));
            for (int role = 0; role < list.size() && role < QPalette::NColorRoles; ++role)
                palette.setColor(group, QPalette::ColorRole(role), QColor(list[role]));
        }
        return palette;
    }
    for (const Theme &theme : Themes) {
        if (name != QLatin1String(theme.name))
            continue;
        if (!theme.window.isValid())
            return light;
        const QColor button = theme.button.isValid() ? theme.button : theme.window;
        const QColor light = theme.light.isValid() ? theme.light : theme.window.lighter(150);
        QPalette palette(theme.text, button, light, button.darker(150), button.darker(120),
                         theme.text, Qt::white, theme.base, theme.window);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, theme.disabledText);
        palette.setColor(QPalette::Disabled, QPalette::Base, theme.disabledBase);
        return palette;
    }
    return light;
}

// The hue of a colour in degrees, -1 for a grey.
int hueOf(QRgb rgb)
{
    return QColor(rgb).hslHue();
}

int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

// Whether a colour the window names itself is drawn as it should be on the ground it lies on:
// exactly so in the window's designed look; on any other ground, light, mid-grey or dark, in its
// hue, at the contrast asked.
QString misdrawn(QRgb ink, QRgb ground, const QColor &designed, double ratio, bool designedLook)
{
    const double drawn = contrast(ink, ground);
    const QString seen = QStringLiteral("ink %1 on %2 (%3:1), designed %4")
                             .arg(describe(ink), describe(ground))
                             .arg(drawn, 0, 'f', 2)
                             .arg(designed.name());
    if (designedLook)
        return distance(ink, designed.rgb()) <= 40 ? QString() : seen;
    if (drawn < ratio)
        return seen + QStringLiteral(": below %1:1").arg(ratio);
    if (designed.hslHue() >= 0 && hueDistance(hueOf(ink), designed.hslHue()) > 10)
        return seen + QStringLiteral(": another hue");
    return QString();
}

} // namespace

class tst_Look : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void captionsDrawInTheirColours_data();
    void captionsDrawInTheirColours();
    void fieldsDrawInTheirFaces_data();
    void fieldsDrawInTheirFaces();
    void countsAreReadableAndLookDisabled_data();
    void countsAreReadableAndLookDisabled();
    void glyphsStandOutInTheirColours_data();
    void glyphsStandOutInTheirColours();
    void maroonAndRedStayApart_data();
    void maroonAndRedStayApart();
    void radioCirclesStandOut_data();
    void radioCirclesStandOut();
    void selectedRowsRead_data();
    void selectedRowsRead();
    void contextMenuSpeaksGerman();
    void windowsDrawsThroughItsVisualStyles();
    void focusStandsOut_data();
    void focusStandsOut();
    // Last: Qt keeps a palette given to a class of widgets for the rest of the process.
    void countsReadOnTheirFieldsOwnGround();

private:
    // Gives the application a theme's palette, as a desktop does while the window is open.
    static void usePalette(const QString &theme);
    // The window as it is drawn, without a text cursor, and where a control lies in it.
    QImage window();
    QRect inWindow(const QWidget *widget) const;
    // The ink of a line of text in a field.
    Ink fieldInk(TEdit *field, const QString &text);
};

// As the program does at its start.
void tst_Look::initTestCase()
{
    QVERIFY(prepareApplication());
}

void tst_Look::cleanup()
{
    WindowTest::cleanup();
    usePalette(QStringLiteral("light"));
}

void tst_Look::cleanupTestCase()
{
    usePalette(QStringLiteral("light"));
}

void tst_Look::usePalette(const QString &theme)
{
    // The application hands a new palette on to its widgets from the event loop.
    QApplication::setPalette(themePalette(theme));
    QCoreApplication::processEvents();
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

Ink tst_Look::fieldInk(TEdit *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
    // Inside the field's frame.
    return inkIn(window(), inWindow(field).adjusted(3, 3, -3, -3));
}

void tst_Look::captionsDrawInTheirColours_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("caption");
    // Invalid for a caption in the theme's own text colour.
    QTest::addColumn<QColor>("designed");

    const struct
    {
        const char *view, *what, *caption;
        QColor designed;
    } captions[] = {
        {"setup", "text label", "Label1", {}},
        {"setup", "count caption", "StaticText1", {}},
        {"setup", "block length caption", "StaticText2", {}},
        {"setup", "rows caption", "StaticText3", Maroon},
        {"pasted", "text label", "Label2", {}},
        {"pasted", "rows caption", "StaticText3", Maroon},
        {"result", "rows caption", "StaticText3", Maroon},
        {"result", "result caption", "StaticText4", Red},
        {"tables", "rows caption", "StaticText3", Maroon},
        {"tables", "result caption", "StaticText4", Red},
    };
    for (const QString &theme : themeNames()) {
        for (const auto &c : captions)
            QTest::addRow("%s, %s: %s", qPrintable(theme), c.view, c.what)
                << theme << c.view << c.caption << c.designed;
    }
}

// A caption's ink has the colour the window gives it, readable on the theme's ground, and lies
// whole inside the caption.
void tst_Look::captionsDrawInTheirColours()
{
    QFETCH(QString, theme);
    QFETCH(QString, view);
    QFETCH(QString, caption);
    QFETCH(QColor, designed);
    usePalette(theme);
    QVERIFY(d->enterView(view));
    QWidget *label = d->control(qPrintable(caption));
    QVERIFY(label->isVisible());

    const QRect area = inWindow(label);
    const Ink ink = inkIn(window(), area);
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    if (designed.isValid()) {
        const QString wrong
            = misdrawn(ink.core, ink.background, designed, 4.5, isDesignedLook(theme));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (theme == QLatin1String("light"))
            QCOMPARE(label->palette().color(label->foregroundRole()), designed);
    } else {
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        QVERIFY2(
            distance(ink.core, text.rgb()) <= 40,
            qPrintable(QStringLiteral("ink %1, expected %2").arg(describe(ink.core), text.name())));
    }
    // Text starts at the caption's left edge; a caption too small cuts it at the other edges.
    // Windows fits its glyphs to whole pixels: the last stroke of "Plaintext" fills the last
    // column of the text's width, and a wider caption shows no more of it.
    const int rightMargin = QGuiApplication::platformName() == QLatin1String("windows") ? 0 : 1;
    QVERIFY2(area.adjusted(0, 1, -rightMargin, -1).contains(ink.bounds),
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4 reaches the edge of %5,%6 %7x%8")
                            .arg(ink.bounds.x())
                            .arg(ink.bounds.y())
                            .arg(ink.bounds.width())
                            .arg(ink.bounds.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
}

void tst_Look::fieldsDrawInTheirFaces_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("monospace");

    QTest::newRow("typed text") << "setup"
                                << "Edit1" << true;
    QTest::newRow("pasted text") << "pasted"
                                 << "Edit5" << true;
    QTest::newRow("result") << "result"
                            << "Edit6" << true;
    // The block rows by the names the form gives its fields.
    const TForm1 form;
    for (const TEdit *row : form.blockRowFields())
        QTest::addRow("block row %s", qPrintable(row->objectName()))
            << "tables" << row->objectName() << true;
    for (const char *count : {"Edit2", "Edit3", "Edit4"})
        QTest::addRow("count %s", count) << "result" << count << false;
}

// The big and row fields draw a monospace face: ten I take the room of ten W. The count fields
// draw a heavy sans: an I is a narrow solid bar without serifs, a 0 is dark.
void tst_Look::fieldsDrawInTheirFaces()
{
    QFETCH(QString, view);
    QFETCH(QString, field);
    QFETCH(bool, monospace);
    QVERIFY(d->enterView(view));
    TEdit *edit = d->edit(qPrintable(field));
    QVERIFY(edit->isVisible());

    if (monospace) {
        QVERIFY(QFontInfo(edit->font()).fixedPitch());
        const Ink narrow = fieldInk(edit, QStringLiteral("IIIIIIIIII"));
        const Ink wide = fieldInk(edit, QStringLiteral("WWWWWWWWWW"));
        QVERIFY(!narrow.isEmpty() && !wide.isEmpty());
        const double ratio = double(narrow.bounds.width()) / wide.bounds.width();
        QVERIFY2(ratio > 0.85, qPrintable(QStringLiteral("I run / W run: %1").arg(ratio)));
        return;
    }

    QVERIFY(!QFontInfo(edit->font()).fixedPitch());
    // QFontInfo and the font database report the weight asked for; the face drawn records its own.
    const QRawFont face = QRawFont::fromFont(edit->font());
    const QByteArray metrics = face.fontTable("OS/2");
    QVERIFY(metrics.size() >= 6);
    const int faceWeight = qFromBigEndian<quint16>(metrics.constData() + 4);
    QVERIFY2(faceWeight >= QFont::Black,
             qPrintable(QStringLiteral("%1 at %2").arg(face.familyName()).arg(faceWeight)));
    const Ink bar = fieldInk(edit, QStringLiteral("I"));
    const Ink wide = fieldInk(edit, QStringLiteral("W"));
    const Ink zero = fieldInk(edit, QStringLiteral("0"));
    QVERIFY(!bar.isEmpty() && !wide.isEmpty() && !zero.isEmpty());
    QVERIFY2(bar.bounds.width() * 3 < wide.bounds.width(), "I and W take alike room");
    const double barFill = bar.coverage / (bar.bounds.width() * bar.bounds.height());
    QVERIFY2(barFill > 0.75, qPrintable(QStringLiteral("the I fills %1 of its box").arg(barFill)));
    // A regular weight leaves about 0.29 of the square of its height on a 0, a bold one 0.40.
    const double weight = zero.coverage / (zero.bounds.height() * zero.bounds.height());
    QVERIFY2(weight > 0.37, qPrintable(QStringLiteral("the 0 leaves %1").arg(weight)));
}

void tst_Look::countsAreReadableAndLookDisabled_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("field");
    for (const Theme &theme : Themes)
        for (const char *view : {"setup", "result"})
            for (const char *count : {"Edit2", "Edit3", "Edit4"})
                QTest::addRow("%s, %s: %s", theme.name, view, count) << theme.name << view << count;
}

// The counts are the program's answers: disabled, and drawn so, but in text that reads at least
// 4.5:1 against the field, in every theme.
void tst_Look::countsAreReadableAndLookDisabled()
{
    QFETCH(QString, theme);
    QFETCH(QString, view);
    QFETCH(QString, field);
    if (theme != QLatin1String("light") && !groundsFollowThePalette())
        QSKIP("the style draws the fields' grounds from the visual theme, not the palette");
    usePalette(theme);
    QVERIFY(d->enterView(view));
    TEdit *count = d->edit(qPrintable(field));
    QVERIFY(!count->isEnabled());

    const QImage shown = window();
    const Ink ink = inkIn(shown, inWindow(count).adjusted(3, 3, -3, -3));
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    const double ratio = contrast(ink.core, ink.background);
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(describe(ink.core), describe(ink.background))
                            .arg(ratio, 0, 'f', 2)));

    // Unlike an enabled field of the window: on another ground, or in another ink.
    const QWidget *enabled = d->shown("Edit1") ? d->control("Edit1") : d->control("Edit6");
    const Ink enabledGround = inkIn(shown, inWindow(enabled).adjusted(3, 3, -3, -3));
    const QRgb enabledText = QApplication::palette().color(QPalette::Active, QPalette::Text).rgb();
    QVERIFY2(distance(enabledGround.background, ink.background) >= 8
                 || distance(enabledText, ink.core) >= 32,
             qPrintable(QStringLiteral("%1 on %2, as an enabled field")
                            .arg(describe(ink.core), describe(ink.background))));
}

void tst_Look::glyphsStandOutInTheirColours_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("designed");
    const struct
    {
        const char *button;
        QColor designed;
    } glyphs[] = {
        {"BitBtn1", QColor(0, 128, 0)},
        {"BitBtn2", Maroon},
        {"BitBtn3", QColor(0, 0, 128)},
    };
    for (const QString &theme : themeNames())
        for (const auto &glyph : glyphs)
            QTest::addRow("%s: %s", qPrintable(theme), glyph.button)
                << theme << glyph.button << glyph.designed;
}

// The buttons' glyphs are the only coloured pixels on them: in their own colour on a light face,
// and in their hue at 3:1, what a graphic needs, on a dark one.
void tst_Look::glyphsStandOutInTheirColours()
{
    QFETCH(QString, theme);
    QFETCH(QString, button);
    QFETCH(QColor, designed);
    if (theme != QLatin1String("light") && !groundsFollowThePalette())
        QSKIP("the style draws the buttons' faces from the visual theme, not the palette");
    usePalette(theme);
    QVERIFY(d->enterView(QStringLiteral("result")));
    QWidget *bitBtn = d->control(qPrintable(button));
    QVERIFY(bitBtn->isVisible() && bitBtn->isEnabled());

    const QImage shown = window();
    const QRect area = inWindow(bitBtn).adjusted(2, 2, -2, -2);
    const QRgb ground = inkIn(shown, area).background;
    QRgb core = ground;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & RGB_MASK;
            if (QColor(pixel).hslSaturation() >= 128
                && contrast(pixel, ground) > contrast(core, ground))
                core = pixel;
        }
    }
    QVERIFY2(core != ground, "no glyph drawn");
    const QString wrong = misdrawn(core, ground, designed, 3.0, isDesignedLook(theme));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_Look::focusStandsOut_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control"); // "RadioGroup1 0" is the group's first item

    const struct
    {
        const char *view;
        const char *control;
    } focusable[] = {
        {"setup", "Edit1"},    {"setup", "Button1"},       {"setup", "BitBtn1"},
        {"setup", "BitBtn2"},  {"setup", "RadioGroup1 0"}, {"setup", "RadioGroup2 0"},
        {"setup", "UpDown1"},  {"pasted", "Edit5"},        {"result", "Edit6"},
        {"result", "BitBtn3"}, {"tables", "Edit7"},
    };
    for (const Theme &theme : Themes)
        for (const auto &control : focusable)
            QTest::addRow("%s: %s", theme.name, control.control)
                << theme.name << control.view << control.control;
}

// A keyboard user sees where the focus is: the focused look of every control that takes the focus
// differs from its unfocused look at 3:1 or more, over at least as many pixels as a line round it
// has.
void tst_Look::focusStandsOut()
{
    QFETCH(QString, theme);
    QFETCH(QString, view);
    QFETCH(QString, control);
    if (theme != QLatin1String("light") && !groundsFollowThePalette())
        QSKIP("the style draws the controls from the visual theme, not the palette");
    usePalette(theme);
    QVERIFY(d->enterView(view));
    const QStringList path = control.split(QLatin1Char(' '));
    QWidget *target = path.size() > 1 ? d->item(qPrintable(path[0]), path[1].toInt())
                                      : d->control(qPrintable(control));
    QWidget *elsewhere = d->control(control == QLatin1String("BitBtn2") ? "BitBtn1" : "BitBtn2");

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    const QImage unfocused = d->form->grab().toImage();
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    const QImage focused = d->form->grab().toImage();

    const QRect area = inWindow(target);
    int standingOut = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3.0)
                ++standingOut;
    const int line = 2 * (area.width() + area.height());
    QVERIFY2(standingOut >= line,
             qPrintable(QStringLiteral("%1 pixels at 3:1 or more, of a line round it of %2")
                            .arg(standingOut)
                            .arg(line)));
}

void tst_Look::maroonAndRedStayApart_data()
{
    QTest::addColumn<QString>("theme");
    for (const QString &theme : themeNames())
        QTest::newRow(qPrintable(theme)) << theme;
}

// The rows caption is maroon and the result caption red: two colours where both show, on any
// ground, where moving both to the lightness a ground asks for could make them one.
void tst_Look::maroonAndRedStayApart()
{
    QFETCH(QString, theme);
    usePalette(theme);
    QVERIFY(d->enterView(QStringLiteral("result")));
    const QImage shown = window();
    const Ink maroon = inkIn(shown, inWindow(d->control("StaticText3")));
    const Ink red = inkIn(shown, inWindow(d->control("StaticText4")));
    QVERIFY(!maroon.isEmpty() && !red.isEmpty());
    QVERIFY2(
        distance(maroon.core, red.core) >= 32,
        qPrintable(
            QStringLiteral("maroon %1, red %2").arg(describe(maroon.core), describe(red.core))));
}

void tst_Look::radioCirclesStandOut_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("group");
    for (const QString &theme : themeNames()) {
        if (isDesignedLook(theme))
            continue; // the style's own light look is the designed one, kept as it is
        for (const char *group : {"RadioGroup1", "RadioGroup2"})
            QTest::addRow("%s: %s", qPrintable(theme), group) << theme << group;
    }
}

// An unselected item's circle is all there is to see of it: its outline stands out from the
// ground round it at 3:1, what a graphic needs.
void tst_Look::radioCirclesStandOut()
{
    QFETCH(QString, theme);
    QFETCH(QString, group);
    if (!groundsFollowThePalette())
        QSKIP("the style draws the circles from the visual theme, not the palette");
    usePalette(theme);
    QVERIFY(d->enterView(QStringLiteral("setup")));
    QWidget *item = d->item(qPrintable(group), 1);
    QVERIFY(item->isVisible());

    QStyleOptionButton option;
    option.initFrom(item);
    const QRect indicator
        = item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    const QImage shown = window();
    const QRgb ground = inkIn(shown, inWindow(item)).background;
    // The outline runs round the inside of the indicator's square; the circle's inside is left out.
    const QRect square = indicator.translated(inWindow(item).topLeft());
    const QRect inside = square.adjusted(3, 3, -3, -3);
    QRgb outline = ground;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & RGB_MASK;
            if (!inside.contains(x, y) && contrast(pixel, ground) > contrast(outline, ground))
                outline = pixel;
        }
    }
    const double ratio = contrast(outline, ground);
    QVERIFY2(ratio >= 3.0,
             qPrintable(QStringLiteral("outline %1 on %2: %3:1")
                            .arg(describe(outline), describe(ground))
                            .arg(ratio, 0, 'f', 2)));
}

void tst_Look::selectedRowsRead_data()
{
    QTest::addColumn<QString>("theme");
    for (const QString &theme : themeNames())
        QTest::newRow(qPrintable(theme)) << theme;
}

// A block row's text is small: selected, as Tab selects it, it reads at 4.5:1 on the selection.
void tst_Look::selectedRowsRead()
{
    QFETCH(QString, theme);
    if (!isDesignedLook(theme) && !groundsFollowThePalette())
        QSKIP("the style draws the fields' grounds from the visual theme, not the palette");
    usePalette(theme);
    QVERIFY(d->enterView(QStringLiteral("tables")));
    TEdit *row = d->edit("Edit7");
    row->setText(QStringLiteral("WWWWWWWWWWWWWWW"));
    row->setFocus();
    QTRY_VERIFY(row->hasFocus());
    row->selectAll();
    const QImage shown = d->form->grab().toImage();
    // Across the selected text, well inside its first characters and the line's height.
    const QRect field = inWindow(row);
    const QRect selected(field.left() + 6, field.center().y() - 5, 60, 11);
    const Ink ink = inkIn(shown, selected);
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    const QRgb selection = row->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    QVERIFY2(distance(ink.background, selection) <= 8,
             qPrintable(QStringLiteral("ground %1, not the selection %2")
                            .arg(describe(ink.background), describe(selection))));
    const double ratio = contrast(ink.core, ink.background);
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(describe(ink.core), describe(ink.background))
                            .arg(ratio, 0, 'f', 2)));
}

// On Windows the window is drawn through Windows' visual styles, on Windows 11 as on 10, where Qt
// would choose its own Windows 11 style (tst_look_on_windows_11 runs these tests where Wine
// reports Windows 11).
void tst_Look::windowsDrawsThroughItsVisualStyles()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("Windows' styles draw only on Qt's windows platform");
    if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QSKIP("a style chosen in the environment stands");
    QVERIFY2(
        QApplication::style()->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive)
            == 0,
        qPrintable(QStringLiteral("the style is %1 on %2")
                       .arg(QApplication::style()->name(), QSysInfo::prettyProductName())));
}

// Qt's own texts speak German with the window, whatever the locale the tests run in.
void tst_Look::contextMenuSpeaksGerman()
{
    QVERIFY(d->enterView(QStringLiteral("pasted")));
    TEdit *field = d->edit("Edit5");
    QVERIFY(d->click(field));
    QMenu *menu = d->openContextMenu(field);
    QVERIFY(menu);

    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    QVERIFY2(items.contains(QStringLiteral("Einfügen")), qPrintable(items.join(u", ")));
    QVERIFY2(items.contains(QStringLiteral("Alles auswählen")), qPrintable(items.join(u", ")));
    menu->close();
}

// A theme may give line edits a palette of their own, as Qt 6.8's GTK theme does in Adwaita dark,
// a shade lighter than the window's: the counts read at 4.5:1 on the ground they are drawn on.
void tst_Look::countsReadOnTheirFieldsOwnGround()
{
    if (!groundsFollowThePalette())
        QSKIP("the style draws the fields' grounds from the visual theme, not the palette");
    const QPalette window = themePalette(QStringLiteral("Adwaita dark, Qt 6.8"));
    QPalette fields = window;
    fields.setColor(QPalette::Disabled, QPalette::Base, QColor(0x35, 0x35, 0x35));
    QApplication::setPalette(window);
    QApplication::setPalette(fields, "QLineEdit");
    QCoreApplication::processEvents();
    QVERIFY(d->enterView(QStringLiteral("result")));

    const QImage shown = this->window();
    for (const char *field : {"Edit2", "Edit3", "Edit4"}) {
        const Ink ink = inkIn(shown, inWindow(d->edit(field)).adjusted(3, 3, -3, -3));
        QVERIFY2(!ink.isEmpty(), field);
        const double ratio = contrast(ink.core, ink.background);
        QVERIFY2(
            ratio >= 4.5,
            qPrintable(QStringLiteral("%1: %2 on %3: %4:1")
                           .arg(QLatin1String(field), describe(ink.core), describe(ink.background))
                           .arg(ratio, 0, 'f', 2)));
    }
}

QTEST_MAIN(tst_Look)
#include "tst_look.moc"
