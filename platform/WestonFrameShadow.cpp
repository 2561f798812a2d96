// The frame's extents under weston 14's XWayland, without the frame's shadow.
// Works around: weston 14's X11 window manager counts the shadow it draws round a frame, its
// theme's 32 pixels a side, into the frame's extents (_NET_FRAME_EXTENTS), and the window lost 64
// pixels of its width and height to a shadow that covers nothing.
// Seen with weston 14 (Debian 13); weston 10 (Debian 12) counts the border alone.
// Bound at run time to the window manager and the extents, not to a version: only where the X11
// window manager names itself "Weston WM" and the extents are at least a shadow's on every side;
// weston names no version over X11.
// Still needed by tst_wayland.py on Debian 13, which checks the outer frame through XWayland.

#include "WestonFrameShadow.h"

#include "X11WindowManager.h"

#include <QString>
#include <algorithm>

// Weston 14's X11 window manager counts the shadow it draws round a frame, its theme's 32 pixels a
// side, into the frame's extents (_NET_FRAME_EXTENTS), where weston 10 counted the border alone.
// The window would lose 64 pixels of its width and height to a shadow that covers nothing: the
// frame a person sees is the border (tst_wayland.py's outer frame through XWayland). Weston names
// no version over X11; extents of a shadow's size on every side tell it.
QMargins withoutWestonShadow(const QMargins &frame)
{
    constexpr int WestonShadow = 32;
    if (std::min({frame.left(), frame.top(), frame.right(), frame.bottom()}) < WestonShadow
        || x11WindowManagerName() != QLatin1String("Weston WM"))
        return frame;
    return frame - QMargins(WestonShadow, WestonShadow, WestonShadow, WestonShadow);
}
