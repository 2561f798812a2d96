#include "Colours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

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

// The largest difference of two colours in any channel.
int channelDistance(const QColor &a, const QColor &b)
{
    const QColor x = a.toRgb(), y = b.toRgb();
    return std::max({std::abs(x.red() - y.red()), std::abs(x.green() - y.green()),
                     std::abs(x.blue() - y.blue())});
}

// Two colours the window shows side by side as different ones keep at least this step apart.
constexpr int ApartStep = 32;

// Windows' light button face since Vista, and Windows 2000's, the standard palette of Qt's
// Windows styles. Fusion's light face lies a step from the first.
const QColor DesignedFaces[] = {QColor(0xf0, 0xf0, 0xf0), QColor(0xd4, 0xd0, 0xc8)};

// The lightness in the designed colour's hue and saturation nearest to its own that reads at the
// ratio on every ground, keeping apart from the colour given; where none does, the one that reads
// best. Black and white are left out: they have no hue.
QColor readableAgainst(const QColor &designed, std::initializer_list<QColor> grounds, double ratio,
                       const QColor &apart)
{
    const QColor hsl = designed.toHsl();
    const float hue = std::max(hsl.hslHueF(), 0.0f);
    const int own = int(std::lround(hsl.lightnessF() * Steps));
    QColor nearest, strongest;
    int nearestDistance = Steps + 1;
    double strongestRatio = 0;
    for (int step = 1; step < Steps; ++step) {
        const QColor candidate
            = whole(QColor::fromHslF(hue, hsl.hslSaturationF(), float(step) / Steps, hsl.alphaF()));
        if (apart.isValid() && channelDistance(candidate, apart) < ApartStep)
            continue;
        double worst = 21;
        for (const QColor &ground : grounds)
            worst = std::min(worst, contrastRatio(candidate, ground));
        if (worst >= ratio && std::abs(step - own) < nearestDistance) {
            nearest = candidate;
            nearestDistance = std::abs(step - own);
        }
        if (worst > strongestRatio) {
            strongest = candidate;
            strongestRatio = worst;
        }
    }
    if (nearest.isValid())
        return nearest;
    // Where keeping apart leaves nothing readable, readable comes first.
    if (apart.isValid() && strongestRatio < ratio)
        return readableAgainst(designed, grounds, ratio, QColor());
    return strongest.isValid() ? strongest : designed;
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

bool isDesignedFace(const QColor &ground)
{
    return std::any_of(std::begin(DesignedFaces), std::end(DesignedFaces),
                       [&](const QColor &face) { return channelDistance(ground, face) <= 2; });
}

QColor readableOn(const QColor &designed, const QColor &ground, double ratio, const QColor &apart)
{
    if (isDesignedFace(ground))
        return designed;
    return readableAgainst(designed, {ground}, ratio, apart);
}

QColor readableOnShades(const QColor &designed, const QColor &darkest, const QColor &lightest,
                        double ratio)
{
    return readableAgainst(designed, {darkest, lightest}, ratio, QColor());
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
