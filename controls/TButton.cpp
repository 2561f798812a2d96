/*
 * The style paints the button first and the focus ring goes on top, or it would be covered.
 */
#include "TButton.h"

#include "FocusRing.h"

#include <QPainter>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusRing(painter, this, rect());
}
