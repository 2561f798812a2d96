#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>

// Qt's frame margins can leave out the borders beside and below the client area (Wine reports
// none there), and Qt places a window by them: Windows itself knows the frame it drew.
QMargins windowFrame(QWidget *window)
{
    if (!window->windowHandle())
        return {};
    const auto handle = reinterpret_cast<HWND>(window->windowHandle()->winId());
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

void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame)
{
    window->setGeometry(outer.marginsRemoved(frame));
}

#else

QMargins windowFrame(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

// The window already stands where its frame belongs: Qt places a window by its frame.
void setOuterGeometry(QWidget *window, const QRect &outer, const QMargins &frame)
{
    window->resize(outer.size().shrunkBy(frame));
}

#endif
