#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame the desktop draws round a top-level window's client area, in the window's logical
// pixels: null while the window is unframed.
QMargins windowFrame(const QWidget *window);

// Gives a window the outer rectangle, frame included: an unframed window's client area is all of
// it.
void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame);
