// The frame's extents under weston 14's XWayland, without the frame's shadow.
// Works around: weston 14's X11 window manager counts the shadow it draws round a frame, its
// theme's 32 pixels a side, into the frame's extents (_NET_FRAME_EXTENTS), and the window lost 64
// pixels of its width and height to a shadow that covers nothing.
// Seen with weston 14 (Debian 13); weston 10 (Debian 12) counts the border alone.
// Bound at run time to the window manager and the extents, not to a version: only where the X11
// window manager names itself "Weston WM" and the extents are at least a shadow's on every side;
// weston names no version over X11.
// Still needed by tst_wayland.py on Debian 13, which checks the outer frame through XWayland.
#pragma once

#include <QMargins>

// The frame a person sees round a window, from the extents the window manager gives: those less
// weston 14's shadow under its XWayland, else the extents as they are.
QMargins withoutWestonShadow(const QMargins &frame);
