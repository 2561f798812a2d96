/*
 * Judges rendered text by colour distance. inkIn() passes over an area three times: for the
 * commonest colour, for the colour farthest from it, and then to weigh each pixel between those
 * two.
 */
#include "Pixels.h"

#include <QHash>
#include <algorithm>
#include <cmath>

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

Ink inkIn(const QImage &image, const QRect &area)
{
    Ink ink;
    QHash<QRgb, int> counts;
    // The area must lie inside the image. Masking drops alpha, so pixels differing only in that
    // count as one colour.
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
    // Below this threshold the area counts as blank: bounds stay empty and coverage 0, though
    // background and core are already set. It also keeps zero out of the division below.
    if (strongest < 32)
        return ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = distance(image.pixel(x, y), ink.background);
            // With a strongest distance of 200, a pixel at 50 adds 0.25 and just enters the
            // bounds; one at 49 adds its share of coverage only.
            ink.coverage += double(d) / strongest;
            if (4 * d >= strongest)
                ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, so argument order does not matter; black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString describe(QRgb rgb)
{
    return QColor(rgb).name();
}

bool isPixelDoubled(const QImage &image)
{
    // An odd last row or column has no partner and is not compared.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                || image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    }
    return true;
}

bool inkAtRightEdge(const QImage &window, const QRect &rect, qreal density)
{
    // Position and size are rounded separately: at density 1.5, left 10 and width 21 become 15 and
    // 32, so the column read is 46.
    const QRect device((QPointF(rect.topLeft()) * density).toPoint(),
                       (QSizeF(rect.size()) * density).toSize());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        if (qGray(window.pixel(device.right(), y)) < 128)
            return true;
    }
    return false;
}
