#pragma once

// The largest scale a Wayland compositor gives its outputs (wl_output.scale, an integer; a
// fractional scale counts as the next integer above it), or 0 where no compositor can be reached.
// It asks the compositor the platform plugin would find, before the application object exists.
int largestWaylandOutputScale();
