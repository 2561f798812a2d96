/*
 * Paints a push button through Qt first, then lays the high-contrast edge and focus ring over it.
 */
#include "TButton.h"

#include "DesktopContrast.h"
#include "FocusRing.h"

#include <QPainter>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!inDesktopHighContrast() && !hasFocus())
        return;
    QPainter painter(this);
    paintHighContrastEdge(painter, this);
    // Comes last, so that the edge cannot cover the ring.
    if (hasFocus())
        paintFocusRing(painter, this, rect());
}
