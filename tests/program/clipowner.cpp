// Holds the clipboard and the selection with the same bytes under one target, as another program
// that offers text in a single format does, and answers every request for them until it loses both
// or is ended. It says "ready" once it holds them.
// Usage: clipowner TARGET HEX-BYTES   (e.g. clipowner UTF8_STRING efbbbf41)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> fromHex(const std::string &hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Atom target = XInternAtom(display, argv[1], False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const std::vector<unsigned char> bytes = fromHex(argv[2]);
    const Atom selections[] = {XInternAtom(display, "CLIPBOARD", False), XA_PRIMARY};

    const Window window
        = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // A timestamp of the server's own for taking the selections, which CurrentTime is not.
    XSelectInput(display, window, PropertyChangeMask);
    XChangeProperty(display, window, targets, XA_ATOM, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    const Time taken = event.xproperty.time;
    for (const Atom selection : selections) {
        XSetSelectionOwner(display, selection, window, taken);
        if (XGetSelectionOwner(display, selection) != window)
            return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    int held = 2;
    while (held > 0) {
        XNextEvent(display, &event);
        if (event.type == SelectionClear) {
            --held;
            continue;
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        XEvent reply {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // An old requestor names no property: the target is the property then.
        const Atom property = request.property != None ? request.property : request.target;
        reply.xselection.property = property;
        if (request.target == targets) {
            const Atom offered[] = {targets, target};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(offered), 2);
        } else if (request.target == target) {
            XChangeProperty(display, request.requestor, property, target, 8, PropModeReplace,
                            bytes.data(), int(bytes.size()));
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
