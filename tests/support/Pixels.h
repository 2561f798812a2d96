// Reading what the window shows from its rendered pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The largest difference of two colours in any channel.
int distance(QRgb a, QRgb b);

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

Ink inkIn(const QImage &image, const QRect &area);

// Relative luminance and contrast ratio as the accessibility guidelines (WCAG 2) define them,
// reckoned here apart from the program's own reckoning.
double luminance(QRgb rgb);
double contrast(QRgb a, QRgb b);

// A colour as #rrggbb, for messages.
QString describe(QRgb rgb);

// Whether every aligned 2 x 2 block of the image is one colour: what a picture enlarged from half
// the resolution looks like.
bool isPixelDoubled(const QImage &image);

// Whether the rightmost device column of the rectangle (in logical pixels) holds text: a caption
// that runs into its control's edge is cut off there. The captions are dark on the light face of
// the window and its frames.
bool inkAtRightEdge(const QImage &window, const QRect &rect, qreal density);
