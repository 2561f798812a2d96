#pragma once

#include <QString>

// The name the X11 window manager gives itself (_NET_WM_NAME of its _NET_SUPPORTING_WM_CHECK
// window), or an empty string where the program is not on X11 or no such manager runs.
QString x11WindowManagerName();
