#include "Displays.h"

#include <cstdlib>

#ifdef GARTENZAUN_XCB
#include <xcb/xcb.h>

bool x11DisplayAnswers(const char *name)
{
    // The whole handshake, not just the socket: a server that refuses the program's credentials
    // is as good as none.
    xcb_connection_t *const connection = xcb_connect(name, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

#else

bool x11DisplayAnswers(const char *)
{
    return false;
}

#endif

#ifdef GARTENZAUN_WAYLAND
#include <wayland-client.h>

bool waylandDisplayAnswers()
{
    // A compositor that started the program handed it a connection of its own, which only the
    // first to connect gets: it is left to the platform plugin.
    if (std::getenv("WAYLAND_SOCKET"))
        return true;
    // Without a runtime folder libwayland finds nothing at a relative name either, and says so on
    // standard error, where the program says it once in its own words.
    const char *const name = std::getenv("WAYLAND_DISPLAY");
    const char *const runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!name || name[0] != '/') && (!runtime || runtime[0] != '/'))
        return false;
    wl_display *const display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

#else

bool waylandDisplayAnswers()
{
    return false;
}

#endif
