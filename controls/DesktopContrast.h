#pragma once

#include <QPalette>

class QPainter;
class QWidget;

// Whether the desktop asks for high contrast, and which way round.
enum class TDesktopContrast {
    Standard,
    DarkOnLight,
    LightOnDark,
};

// What the desktop asks for: high contrast where Qt reports it as the system's contrast preference
// (from Qt 6.10 on), or where the GTK theme a GTK desktop names is one of GTK's high-contrast
// themes, HighContrast or HighContrastInverse. Light or dark as the theme's name says, or else as
// Qt reports the system's colour scheme (from Qt 6.5 on) or as the palette's ground is.
TDesktopContrast desktopContrast();

// The palette of the window in high contrast: black and white, every text at the contrast of
// black on white, the disabled ones still at 4.5:1, the selection and the focus strong against
// either. A theme's own high-contrast palette is seldom that: Qt 6.8's GTK theme, which reads
// GTK's colours, gives HighContrast disabled texts at 4:1 and HighContrastInverse a dark grey
// ground, and Qt 6.4's reads no colours from either at all.
QPalette highContrastPalette(TDesktopContrast contrast);

// Gives the application the high-contrast palette while the desktop asks for it, and follows the
// desktop when its theme or colour scheme changes. Once the application object exists; later
// calls do nothing.
void followDesktopContrast();

// Whether the application has the high-contrast palette now.
bool inDesktopHighContrast();

// In high contrast, draws a control's edge, a field's or a button's, in the colour of its text, as
// the system's own high contrast draws it; nothing otherwise. Fusion draws the edge a shade darker
// than the window's ground, 2:1 on white and not at all on black.
void paintHighContrastEdge(QPainter &painter, const QWidget *control);
