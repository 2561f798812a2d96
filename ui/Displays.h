#pragma once

// Whether an X server answers at the display name given, or at DISPLAY where it is null: a
// connection that is made and refused counts as none, as it does for Qt's X11 platform.
bool x11DisplayAnswers(const char *name);

// Whether a Wayland compositor listens where the platform plugin looks for one: WAYLAND_DISPLAY,
// or Wayland's own default where that is not set.
bool waylandDisplayAnswers();
