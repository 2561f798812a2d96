#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Qt's frame margins on Windows can leave out the borders beside and below the client area (Wine
// reports none there), and Qt places a window by them: Windows itself knows the frame it drew.
// The tests' offscreen platform has no native windows and keeps Qt's own reckoning.
bool askWindows()
{
#ifdef Q_OS_WIN
    return QGuiApplication::platformName() == QLatin1String("windows");
#else
    return false;
#endif
}

QMargins nativeFrame(QWindow *window)
{
#ifdef Q_OS_WIN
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
#else
    return window->frameMargins();
#endif
}

} // namespace

QMargins windowFrame(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return {};
    return askWindows() ? nativeFrame(handle) : handle->frameMargins();
}

void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame)
{
    if (askWindows())
        window->setGeometry(outer.marginsRemoved(frame));
    else { // Qt places a top-level window by the top-left corner of its frame.
        window->resize(outer.size().shrunkBy(frame));
        window->move(outer.topLeft());
    }
}
