#pragma once

#include <QColor>

// Colours that stay readable on whatever ground a theme gives the window.

// The contrast ratio of two colours, from 1 to 21, as the accessibility guidelines (WCAG 2)
// reckon it.
double contrastRatio(const QColor &a, const QColor &b);

// Whether a ground is dark: nearer to black than to white in contrast.
bool isDarkGround(const QColor &ground);

// Whether a ground is the light face the window's colours were chosen on: the button face of
// Windows' light palette (and of Fusion's, a step from it), or of Windows 2000's, which Qt's
// Windows styles keep as their own. Only there do the designed colours stay as they are.
bool isDesignedFace(const QColor &ground);

// A colour of the window's own on a ground of the theme's. On the designed face it is exactly the
// colour designed; on any other ground it keeps its hue and saturation and takes the lightness
// nearest to its own that reads at the given ratio, lighter or darker, whichever is nearer. A
// colour given as apart is one the window shows beside it, designed to look different: the
// colour keeps a step of 32 in some channel from it where its hue leaves room.
QColor readableOn(const QColor &designed, const QColor &ground, double ratio,
                  const QColor &apart = QColor());

// The same on a face other than the designed one, shaded from darkest to lightest: readable on
// every shade of it.
QColor readableOnShades(const QColor &designed, const QColor &darkest, const QColor &lightest,
                        double ratio);

// The colour nearest to faint on the way from faint to strong that reads at the given ratio on
// the ground; strong itself where nothing nearer does.
QColor nearestReadable(const QColor &faint, const QColor &strong, const QColor &ground,
                       double ratio);
