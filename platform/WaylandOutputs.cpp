// The scale a Wayland compositor gives its outputs, asked before Qt starts.
// Works around: through XWayland a scaled Wayland desktop blows the window up from its pixels and
// blurs it (weston) or draws it at half its size (mutter, unless Xft.dpi is set): where an output
// is scaled the program opens on Wayland itself, elsewhere through XWayland, where it keeps its
// designed place and its message box opens over it.
// Seen with weston 10 and weston 14 at scale 2, and mutter 43 by hand.
// Bound at run time to the compositor's scale, not to a version: asked only where the desktop
// names both a Wayland compositor and an X server, and the environment chooses no platform.
// Still needed by tst_wayland.py, which runs the program at scale 2 with XWayland beside it and
// finds its own sharp Wayland window.

#include "WaylandOutputs.h"

#ifdef GARTENZAUN_WAYLAND
#include <algorithm>
#include <cstring>
#include <vector>
#include <wayland-client.h>

namespace {

struct Outputs
{
    std::vector<wl_output *> outputs;
    int largestScale = 1;
};

void outputScale(void *data, wl_output *, int32_t factor)
{
    auto *const outputs = static_cast<Outputs *>(data);
    outputs->largestScale = std::max(outputs->largestScale, int(factor));
}

const wl_output_listener outputListener = {
    .geometry = [](void *, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *,
                   const char *, int32_t) {},
    .mode = [](void *, wl_output *, uint32_t, int32_t, int32_t, int32_t) {},
    .done = [](void *, wl_output *) {},
    .scale = outputScale,
    .name = [](void *, wl_output *, const char *) {},
    .description = [](void *, wl_output *, const char *) {},
};

void registryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface,
                    uint32_t version)
{
    // The scale came with version 2 of the output.
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2)
        return;
    auto *const outputs = static_cast<Outputs *>(data);
    auto *const output
        = static_cast<wl_output *>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    outputs->outputs.push_back(output);
    wl_output_add_listener(output, &outputListener, outputs);
}

const wl_registry_listener registryListener = {
    .global = registryGlobal,
    .global_remove = [](void *, wl_registry *, uint32_t) {},
};

} // namespace

int largestWaylandOutputScale()
{
    wl_display *const display = wl_display_connect(nullptr);
    if (!display)
        return 0;
    Outputs outputs;
    wl_registry *const registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &outputs);
    // The first round trip announces the outputs, the second brings what each of them says.
    const bool answered = wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0;
    for (wl_output *output : outputs.outputs)
        wl_output_destroy(output);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered ? outputs.largestScale : 0;
}

#else

int largestWaylandOutputScale()
{
    return 0;
}

#endif
