#include "DesktopContrast.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace {

// A GTK theme as GTK chooses it: its name, and whether its dark variant is asked for.
struct TGtkTheme
{
    QString name;
    bool dark = false;
};

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The theme GTK's settings name, as GTK reads them from the desktop (XSETTINGS, settings.ini).
// Only where GTK is in the process already, as Qt's GTK platform theme brings it: the program
// neither needs GTK nor loads it.
TGtkTheme gtkSettingsTheme()
{
    void *const gtk = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!gtk)
        return {};
    using SettingsDefault = void *(*)();
    using ObjectGet = void (*)(void *, const char *, ...);
    using Free = void (*)(void *);
    const auto settingsDefault
        = reinterpret_cast<SettingsDefault>(dlsym(gtk, "gtk_settings_get_default"));
    const auto objectGet = reinterpret_cast<ObjectGet>(dlsym(gtk, "g_object_get"));
    const auto gFree = reinterpret_cast<Free>(dlsym(gtk, "g_free"));
    TGtkTheme theme;
    // GTK has settings once it has a display, which the platform theme opened when it started.
    if (void *const settings
        = settingsDefault && objectGet && gFree ? settingsDefault() : nullptr) {
        char *name = nullptr;
        int preferDark = 0;
        objectGet(settings, "gtk-theme-name", &name, "gtk-application-prefer-dark-theme",
                  &preferDark, nullptr);
        theme = {QString::fromUtf8(name), preferDark != 0};
        gFree(name);
    }
    dlclose(gtk);
    return theme;
}
#else
TGtkTheme gtkSettingsTheme()
{
    return {};
}
#endif

// GTK_THEME, "name" or "name:variant", overrides the settings in GTK, and so here.
TGtkTheme gtkTheme()
{
    const QString forced = qEnvironmentVariable("GTK_THEME");
    if (!forced.isEmpty())
        return {forced.section(QLatin1Char(':'), 0, 0),
                forced.section(QLatin1Char(':'), 1) == QLatin1String("dark")};
    return gtkSettingsTheme();
}

bool darkScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
        scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightnessF()
        < palette.color(QPalette::WindowText).lightnessF();
}

bool systemPrefersHighContrast()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    return QGuiApplication::styleHints()->accessibility()->contrastPreference()
        == Qt::ContrastPreference::HighContrast;
#else
    return false;
#endif
}

TDesktopContrast &applied()
{
    static TDesktopContrast contrast = TDesktopContrast::Standard;
    return contrast;
}

// Puts the high-contrast palette on the application while the desktop asks for it, and takes
// it off when it no longer does. A theme that changes sends each window a theme change; the first
// of them is enough.
class ContrastFollower final : public QObject
{
public:
    ContrastFollower()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
                &ContrastFollower::follow);
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
        connect(QGuiApplication::styleHints()->accessibility(),
                &QAccessibilityHints::contrastPreferenceChanged, this, &ContrastFollower::follow);
#endif
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange && !m_following)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        m_following = true;
        const TDesktopContrast contrast = desktopContrast();
        if (contrast != applied()) {
            // Set first: the palette change has the styles draw again. An empty palette hands the
            // application back to the theme's.
            applied() = contrast;
            QApplication::setPalette(contrast == TDesktopContrast::Standard
                                         ? QPalette()
                                         : highContrastPalette(contrast));
        }
        m_following = false;
    }

    bool m_following = false;
};

} // namespace

TDesktopContrast desktopContrast()
{
    const TGtkTheme gtk = gtkTheme();
    if (gtk.name == QLatin1String("HighContrastInverse"))
        return TDesktopContrast::LightOnDark;
    if (gtk.name == QLatin1String("HighContrast"))
        return gtk.dark || darkScheme() ? TDesktopContrast::LightOnDark
                                        : TDesktopContrast::DarkOnLight;
    if (systemPrefersHighContrast())
        return darkScheme() ? TDesktopContrast::LightOnDark : TDesktopContrast::DarkOnLight;
    return TDesktopContrast::Standard;
}

QPalette highContrastPalette(TDesktopContrast contrast)
{
    const bool dark = contrast == TDesktopContrast::LightOnDark;
    const QColor ground = dark ? Qt::black : Qt::white;
    const QColor ink = dark ? Qt::white : Qt::black;
    // Grey at 5.4:1 on white and 7.5:1 on black: readable, and still plainly not the enabled text.
    const QColor disabled = dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x6a, 0x6a, 0x6a);
    // A selection at 9:1 or more both to the ground round it and to the text on it.
    const QColor highlight = dark ? QColor(0x8c, 0xcb, 0xff) : QColor(0x00, 0x3f, 0x8a);
    const QColor link = dark ? QColor(0x99, 0xdd, 0xff) : QColor(0x00, 0x00, 0xcc);

    // Frames and shades, which the styles draw from Light, Dark, Mid and Shadow, in the text's
    // colour, so that every edge stands out as it does in the system's own high contrast.
    QPalette palette(ink, ground, ground, ink, ink, ink, ink, ground, ground);
    palette.setColor(QPalette::Midlight, ground);
    palette.setColor(QPalette::Shadow, ink);
    palette.setColor(QPalette::AlternateBase, ground);
    palette.setColor(QPalette::ToolTipBase, ground);
    palette.setColor(QPalette::ToolTipText, ink);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, ground);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

void followDesktopContrast()
{
    static ContrastFollower *const follower = new ContrastFollower;
    Q_UNUSED(follower);
}

bool inDesktopHighContrast()
{
    return applied() != TDesktopContrast::Standard;
}

void paintHighContrastEdge(QPainter &painter, const QWidget *control)
{
    if (!inDesktopHighContrast())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(control->palette().color(control->foregroundRole()), 0));
    painter.drawRect(control->rect().adjusted(0, 0, -1, -1));
    painter.restore();
}
