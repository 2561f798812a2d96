// The frame round a top-level window as Windows itself drew it, under Wine.
// Works around: Qt's frame margins on Windows can leave out the borders beside and below the
// client area, and Qt places a window by them: the window stood off its designed outer size.
// Seen with Wine 8 (Debian 12's) and the Windows build's Qt 6.4.2; no real Windows PC is tested.
// Bound at run time to the platform, not to a version: only on Qt's windows platform (the tests'
// offscreen platform keeps Qt's own reckoning); the Windows build alone carries it. Weston's
// frame shadow is taken off here too (WestonFrameShadow.h).
// Still needed by tst_winprogram.sh, under Wine only: the window where it stands, 1049 x 588 at
// 252, 287 with its frame.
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
