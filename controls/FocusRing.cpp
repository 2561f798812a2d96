#include "FocusRing.h"

#include "Colours.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

// The contrast the Highlight colour must keep to the grounds round a ring, with room for the
// frames and shades a style draws between them; the window's text keeps far more.
constexpr double RingContrast = 4.5;

QColor ringColour(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    for (const auto ground : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Mid})
        if (contrastRatio(highlight, palette.color(ground)) < RingContrast)
            return palette.color(QPalette::WindowText);
    return highlight;
}

} // namespace

void paintFocusRing(QPainter &painter, const QWidget *widget, const QRect &rect, Qt::Edges open)
{
    constexpr int Width = 2;
    const QColor colour = ringColour(widget->palette());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!open.testFlag(Qt::TopEdge))
        painter.fillRect(rect.left(), rect.top(), rect.width(), Width, colour);
    if (!open.testFlag(Qt::BottomEdge))
        painter.fillRect(rect.left(), rect.bottom() - Width + 1, rect.width(), Width, colour);
    if (!open.testFlag(Qt::LeftEdge))
        painter.fillRect(rect.left(), rect.top(), Width, rect.height(), colour);
    if (!open.testFlag(Qt::RightEdge))
        painter.fillRect(rect.right() - Width + 1, rect.top(), Width, rect.height(), colour);
    painter.restore();
}
