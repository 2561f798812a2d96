#include "WindowFrame.h"

#include "X11WindowManager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Qt's frame margins on Windows can leave out the borders beside and below the client area (Wine
// reports none there), and Qt places a window by them: Windows itself knows the frame it drew.
// The tests' offscreen platform has no native windows and keeps Qt's own reckoning.
bool askWindows()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

QMargins nativeFrame(QWindow *window)
{
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer, client;
    POINT origin {0, 0};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client)
        || !ClientToScreen(handle, &origin))
        return {};
    const qreal scale = window->devicePixelRatio();
    return QMargins(qRound((origin.x - outer.left) / scale), qRound((origin.y - outer.top) / scale),
                    qRound((outer.right - origin.x - client.right) / scale),
                    qRound((outer.bottom - origin.y - client.bottom) / scale));
}
#endif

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

} // namespace

QMargins windowFrame(const QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return {};
#ifdef Q_OS_WIN
    if (askWindows())
        return nativeFrame(handle);
#endif
    return withoutWestonShadow(handle->frameMargins());
}

void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame)
{
#ifdef Q_OS_WIN
    if (askWindows()) {
        window->setGeometry(outer.marginsRemoved(frame));
        return;
    }
#endif
    // Qt places a top-level window by the top-left corner of its frame.
    window->resize(outer.size().shrunkBy(frame));
    window->move(outer.topLeft());
}
