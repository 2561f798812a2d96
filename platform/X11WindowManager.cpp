// The name of the X11 window manager, which the mends for weston's XWayland are bound to.
// Works around nothing by itself: weston names no version over X11, and its window manager's name
// ("Weston WM") is what tells its XWayland (WestonMessageBoxPlace.h, WestonFrameShadow.h).
// Seen with weston 10 and weston 14; other window managers (openbox in the tests) are left alone.
// Bound at run time: asked of the X server over Qt's own connection, only on the xcb platform.
// Needed while either weston mend is; tst_wayland.py shows those are.

#include "X11WindowManager.h"

#include <QGuiApplication>

#ifdef GARTENZAUN_XCB
#include <cstdlib>
#include <cstring>
#include <memory>
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// An error is taken with the reply, so that it does not reach Qt's event handling as a failure of
// its own: the window named as the manager's may be gone.
template<typename Reply, typename Cookie, typename Wait>
ReplyPtr<Reply> reply(xcb_connection_t *connection, Cookie cookie, Wait wait)
{
    xcb_generic_error_t *error = nullptr;
    ReplyPtr<Reply> answer(wait(connection, cookie, &error));
    std::free(error);
    return answer;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto answer = reply<xcb_intern_atom_reply_t>(
        connection, xcb_intern_atom(connection, true, uint16_t(std::strlen(name)), name),
        xcb_intern_atom_reply);
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t *connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type)
{
    return reply<xcb_get_property_reply_t>(
        connection, xcb_get_property(connection, false, window, name, type, 0, 256),
        xcb_get_property_reply);
}

} // namespace

QString x11WindowManagerName()
{
    const auto *x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *const connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto supporting = property(connection, root, check, XCB_ATOM_WINDOW);
    if (!supporting || supporting->format != 32
        || xcb_get_property_value_length(supporting.get()) < 4)
        return {};
    const xcb_window_t manager
        = *static_cast<xcb_window_t *>(xcb_get_property_value(supporting.get()));
    const auto title = property(connection, manager, name, utf8);
    if (!title || title->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(title.get())),
                             xcb_get_property_value_length(title.get()));
}

#else

QString x11WindowManagerName()
{
    return {};
}

#endif
