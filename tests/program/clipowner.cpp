// Holds the clipboard and the selection with the same bytes under the targets given, as another
// program that offers its text does, and answers every request for them until it loses both or
// is ended. It says "ready" once it holds them.
// Usage: clipowner TARGET[,TARGET...] HEX-BYTES   (e.g. clipowner UTF8_STRING,text/plain efbbbf41)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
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
    const Atom targets = XInternAtom(display, "TARGETS", False);
    std::vector<Atom> offered {targets};
    const std::string names = argv[1];
    for (std::size_t from = 0; from <= names.size();) {
        const std::size_t to = std::min(names.find(',', from), names.size());
        offered.push_back(XInternAtom(display, names.substr(from, to - from).c_str(), False));
        from = to + 1;
    }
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
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(offered.data()),
                            int(offered.size()));
        } else if (std::find(offered.begin() + 1, offered.end(), request.target) != offered.end()) {
            XChangeProperty(display, request.requestor, property, request.target, 8,
                            PropModeReplace, bytes.data(), int(bytes.size()));
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
