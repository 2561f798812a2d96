#pragma once

#include <Qt>

class QPainter;
class QRect;
class QWidget;

// The ring that shows where the keyboard focus is: two pixels wide round the inside of rect, in
// the palette's Highlight where it stands out plainly from the window's ground, the buttons'
// faces, the fields' grounds and the frames, and in the window's text colour where it does not.
// A style's own focus frame often differs from the unfocused look by less than 3:1, too little to
// be seen; the ring is drawn over it. open leaves out the edges where the ring runs on into a
// neighbour (the two arrows of the stepper share one).
void paintFocusRing(QPainter &painter, const QWidget *widget, const QRect &rect,
                    Qt::Edges open = {});
