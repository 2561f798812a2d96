// A group box's frame under the Windows Vista style, one logical pixel shorter at fractional
// scales.
// Works around: the system theme puts the frame's bottom line below the box at 125 % and 175 %.
// Seen with Wine 8 and the Windows build's Qt 6.4.2; with Wine 10 and Qt 6.8.2 at 120 dpi.
// Bound at run time: only over windowsvista, at a device pixel ratio that is no whole number.
// Still needed by tst_winframes.sh under Wine; tst_platform's vistaGroupFrameKeepsItsBottomLine.

#include "VistaGroupFrame.h"

#include <QPaintDevice>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

void keepVistaGroupFrameBottomInside(const QProxyStyle &style, QStyleOptionFrame &frame,
                                     const QPainter &painter)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    if (style.baseStyle()->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0
        && ratio != std::floor(ratio))
        frame.rect.setBottom(frame.rect.bottom() - 1);
}
