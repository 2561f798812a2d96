// The message box's place over the window under weston's XWayland.
// Works around: weston's X11 window manager puts a window that is transient for another where it
// puts any new window, at random, and keeps only the place a window is created at.
// Seen with weston 10 and weston 14 alike (its XWayland beside the Wayland desktop).
// Bound at run time to the window manager, not to a version: only where the X11 window manager
// names itself "Weston WM" (X11WindowManager.h); weston names no version over X11.
// Still needed by tst_wayland.py, which finds the box over the window through XWayland in
// weston's scene graph and its screenshot.

#include "WestonMessageBoxPlace.h"

#include "X11WindowManager.h"

#include <QMessageBox>
#include <QWindow>

// Weston's X11 window manager puts a window that is transient for another window where it puts any
// new window, at random on the screen. It keeps the place of a window that is transient for none it
// shows, and of that only the place the window is created at: the moves Qt makes before the window
// is mapped, to size and centre the box, take it to the screen's corner. There the box is given
// its size and place before its native window is made, from a box like it that is laid out without
// being shown, and stays transient for the program as a whole (Qt's client leader, never shown).
// Seen with weston 10 and weston 14 alike.
void keepPlaceUnderWestonXWayland(QMessageBox &box)
{
    if (x11WindowManagerName() != QLatin1String("Weston WM"))
        return;
    QRect placed;
    {
        QMessageBox probe(box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                          box.parentWidget());
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        probe.show();
        placed = probe.geometry();
    }
    box.setGeometry(placed);
    box.winId();
    if (QWindow *window = box.windowHandle())
        window->setTransientParent(nullptr);
}
