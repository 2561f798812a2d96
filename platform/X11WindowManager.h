// The name of the X11 window manager, which the mends for weston's XWayland are bound to.
// Works around nothing by itself: weston names no version over X11, and its window manager's name
// ("Weston WM") is what tells its XWayland (WestonMessageBoxPlace.h, WestonFrameShadow.h).
// Seen with weston 10 and weston 14; other window managers (openbox in the tests) are left alone.
// Bound at run time: asked of the X server over Qt's own connection, only on the xcb platform.
// Needed while either weston mend is; tst_wayland.py shows those are.
#pragma once

#include <QString>

// The name the X11 window manager gives itself (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK
// window), or an empty string where the program is not on X11 or no such manager runs.
QString x11WindowManagerName();
