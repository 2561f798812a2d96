#include "WindowFrame.h"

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
    return handle->frameMargins();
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
