// The frame round a top-level window as Windows itself drew it, under Wine.
// Works around: Qt's frame margins on Windows can leave out the borders beside and below the
// client area, and Qt places a window by them: the window stood off its designed outer size.
// Seen with Wine 8 (Debian 12's) and the Windows build's Qt 6.4.2; no real Windows PC is tested.
// Bound at run time to the platform, not to a version: only on Qt's windows platform (the tests'
// offscreen platform keeps Qt's own reckoning); the Windows build alone carries it. Weston's
// frame shadow is taken off here too (WestonFrameShadow.h).
// Still needed by tst_winprogram.sh, under Wine only: the window where it stands, 1049 x 588 at
// 252, 287 with its frame.

#include "WindowFrame.h"

#include "WestonFrameShadow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
