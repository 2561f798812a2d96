#pragma once

#include <QColor>

// Colours that stay readable on whatever ground a theme gives the window.

// The contrast ratio of two colours, from 1 to 21, as the accessibility guidelines (WCAG 2)
// reckon it.
double contrastRatio(const QColor &a, const QColor &b);

// Whether a ground is dark: nearer to black than to white in contrast.
bool isDarkGround(const QColor &ground);

// A colour of the window's own on a ground of the theme's. On a light ground it is exactly the
// colour designed; on a dark ground it keeps its hue and saturation and takes the lightness it
// needs to read at the given ratio.
QColor readableOn(const QColor &designed, const QColor &ground, double ratio);

// The colour nearest to faint on the way from faint to strong that reads at the given ratio on
// the ground; strong itself where nothing nearer does.
QColor nearestReadable(const QColor &faint, const QColor &strong, const QColor &ground,
                       double ratio);
