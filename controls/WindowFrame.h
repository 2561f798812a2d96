#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame the desktop draws round a top-level window's client area, in the window's logical
// pixels: null while the window is unframed.
QMargins windowFrame(QWidget *window);

// Gives a framed window the outer rectangle, frame included.
void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame);
