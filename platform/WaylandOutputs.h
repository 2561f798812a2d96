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
#pragma once

// The largest scale a Wayland compositor gives its outputs (wl_output.scale, an integer; a
// fractional scale counts as the next integer above it), or 0 where no compositor can be reached.
// It asks the compositor the platform plugin would find, before the application object exists.
int largestWaylandOutputScale();
