// The message box's place over the window under weston's XWayland.
// Works around: weston's X11 window manager puts a window that is transient for another where it
// puts any new window, at random, and keeps only the place a window is created at.
// Seen with weston 10 and weston 14 alike (its XWayland beside the Wayland desktop).
// Bound at run time to the window manager, not to a version: only where the X11 window manager
// names itself "Weston WM" (X11WindowManager.h); weston names no version over X11.
// Still needed by tst_wayland.py, which finds the box over the window through XWayland in
// weston's scene graph and its screenshot.
#pragma once

class QMessageBox;

// Gives a message box that is about to be shown its place over its window, where weston's X11
// window manager would put it at random; elsewhere it leaves the box as it is.
void keepPlaceUnderWestonXWayland(QMessageBox &box);
