/*
 * Reckons contrast from relative luminance and searches for the first colour that reaches a wanted
 * ratio on a ground. Both searches move in steps of 1/255 and test the colour rounded to eight
 * bits, so the colour returned is the one measured. Alpha does not enter the ratio.
 */
#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

// In steps of 1/255, the finest a channel takes.
constexpr int Steps = 255;

// The colour as a screen shows it, eight bits a channel, so that its contrast is the one drawn.
QColor whole(const QColor &colour)
{
    return QColor::fromRgba(colour.rgba());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Black on white gives 1.05 / 0.05 = 21, equal colours 1; the order of the arguments does not
    // matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkGround(const QColor &ground)
{
    // The two ratios meet at a luminance of about 0.18; a tie counts as light.
    return contrastRatio(ground, Qt::black) < contrastRatio(ground, Qt::white);
}

QColor readableOn(const QColor &designed, const QColor &ground, double ratio)
{
    if (!isDarkGround(ground))
        return designed;
    const QColor hsl = designed.toHsl();
    // Only ever lightens: a designed lightness of 0.4 starts at step 102, and the first hit is the
    // least change.
    for (int step = std::lround(hsl.lightnessF() * Steps); step <= Steps; ++step) {
        const QColor lighter = whole(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(),
                                                      float(step) / Steps, hsl.alphaF()));
        if (contrastRatio(lighter, ground) >= ratio)
            return lighter;
    }
    // White, reached when even that misses the ratio.
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), 1.0f, hsl.alphaF()).toRgb();
}

QColor nearestReadable(const QColor &faint, const QColor &strong, const QColor &ground,
                       double ratio)
{
    const QColor from = faint.toRgb(), to = strong.toRgb();
    for (int step = 0; step <= Steps; ++step) {
        const auto mix = [&](float a, float b) {
            // Multiplies before dividing, in floating point: from 0.2 to 0.8, step 51 gives 0.32,
            // where step / Steps alone would be 0.
            return a + (b - a) * step / Steps;
        };
        const QColor mixed
            = whole(QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                                     mix(from.blueF(), to.blueF())));
        if (contrastRatio(mixed, ground) >= ratio)
            return mixed;
    }
    return to;
}
