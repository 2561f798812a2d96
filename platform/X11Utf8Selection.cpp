// Qt's X11 platform decodes UTF8_STRING itself, with QString::fromUtf8(), which takes a leading
// U+FEFF for a byte order mark and drops it, before the text reaches the program; it decodes the
// text/plain a Qt program offers beside UTF8_STRING the same way, preferring UTF8_STRING for it.
// The field pastes every character (controls/ClipboardText.h): the bytes are read here over a
// connection of its own. Seen with Qt 6.4 (Debian 12) and Qt 6.8 (Debian 13), from xclip-like
// owners that offer UTF8_STRING alone and from Qt programs.
// Bound at run time: only on the xcb platform, for another program's clipboard or selection; a
// large text in the pieces (INCR) its owner sends it in.
// The guard: tst_tedit_pastes_on_x11 (editPastesAnotherProgramsText, the UTF8_STRING rows), and
// program_keeps_its_texts_when_memory_is_short for a text in pieces.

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

// The owner's next event of the kind wanted, within as long as Qt waits for one.
template<typename Event, typename Wanted>
ReplyPtr<Event> awaitEvent(xcb_connection_t *connection, uint8_t type, Wanted wanted)
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(5);
    while (true) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == type && wanted(reinterpret_cast<Event *>(event)))
                return ReplyPtr<Event>(reinterpret_cast<Event *>(event));
            std::free(event);
        }
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd readable {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}

// Reads the property and deletes it, which tells the owner of a text sent in pieces to send the
// next.
ReplyPtr<xcb_get_property_reply_t> takeProperty(xcb_connection_t *c, xcb_window_t window,
                                                xcb_atom_t property)
{
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        c,
        xcb_get_property(c, true, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
}

QByteArray propertyBytes(xcb_get_property_reply_t *value)
{
    return QByteArray(static_cast<const char *>(xcb_get_property_value(value)),
                      xcb_get_property_value_length(value));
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
    // The pieces of a large text arrive as changes of the window's property.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t selection
        = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t property = atom(c, "GARTENZAUN_PASTE");
    xcb_convert_selection(c, window, selection, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const xcb_atom_t pieces = atom(c, "INCR");
    std::optional<QByteArray> bytes;
    const auto notify = awaitEvent<xcb_selection_notify_event_t>(
        c, XCB_SELECTION_NOTIFY, [](const xcb_selection_notify_event_t *) { return true; });
    if (notify && notify->property == property) {
        const ReplyPtr<xcb_get_property_reply_t> value = takeProperty(c, window, property);
        if (value && value->type == utf8 && value->format == 8) {
            bytes = propertyBytes(value.get());
        } else if (value && value->type == pieces) {
            // A large text comes in pieces, each set on the property once the last is taken, up
            // to an empty one; a piece that does not come in time leaves the text to Qt.
            QByteArray whole;
            const auto newPiece = [window, property](const xcb_property_notify_event_t *event) {
                return event->window == window && event->atom == property
                    && event->state == XCB_PROPERTY_NEW_VALUE;
            };
            while (awaitEvent<xcb_property_notify_event_t>(c, XCB_PROPERTY_NOTIFY, newPiece)) {
                const ReplyPtr<xcb_get_property_reply_t> piece = takeProperty(c, window, property);
                if (!piece || piece->type != utf8 || piece->format != 8)
                    break;
                if (xcb_get_property_value_length(piece.get()) == 0) {
                    bytes = std::move(whole);
                    break;
                }
                whole += propertyBytes(piece.get());
            }
        }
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
