// Qt's X11 platform decodes UTF8_STRING itself, with QString::fromUtf8(), which takes a leading
// U+FEFF for a byte order mark and drops it, before the text reaches the program; it decodes the
// text/plain a Qt program offers beside UTF8_STRING the same way, preferring UTF8_STRING for it.
// The field pastes every character (controls/ClipboardText.h): the bytes are read here over a
// connection of its own. Seen with Qt 6.4 (Debian 12) and Qt 6.8 (Debian 13), from xclip-like
// owners that offer UTF8_STRING alone and from Qt programs.
// Bound at run time: only on the xcb platform, for another program's clipboard or selection.
// The guard: tst_tedit_pastes_on_x11 (editPastesAnotherProgramsText, the UTF8_STRING rows).

#include "X11Utf8Selection.h"

#include <QGuiApplication>

#ifdef GARTENZAUN_XCB
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

struct Disconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> answer(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name),
        nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The owner's answer, within as long as Qt waits for one.
ReplyPtr<xcb_selection_notify_event_t> awaitNotify(xcb_connection_t *connection)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(5);
    while (true) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
                return ReplyPtr<xcb_selection_notify_event_t>(
                    reinterpret_cast<xcb_selection_notify_event_t *>(event));
            std::free(event);
        }
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd readable {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}

} // namespace

std::optional<QByteArray> x11Utf8Selection(QClipboard::Mode mode)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || (mode != QClipboard::Clipboard && mode != QClipboard::Selection))
        return std::nullopt;
    // A connection of its own: Qt's reads its events on a thread of its own.
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_connection_t *c = connection.get();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection
        = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t property = atom(c, "GARTENZAUN_PASTE");
    xcb_convert_selection(c, window, selection, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    std::optional<QByteArray> bytes;
    const ReplyPtr<xcb_selection_notify_event_t> notify = awaitNotify(c);
    if (notify && notify->property == property) {
        const ReplyPtr<xcb_get_property_reply_t> value(
            xcb_get_property_reply(c,
                                   xcb_get_property(c, true, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                   nullptr));
        if (value && value->type == utf8 && value->format == 8)
            bytes = QByteArray(static_cast<const char *>(xcb_get_property_value(value.get())),
                               xcb_get_property_value_length(value.get()));
    }
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return bytes;
}

#else

std::optional<QByteArray> x11Utf8Selection(QClipboard::Mode)
{
    return std::nullopt;
}

#endif
