// The window's outer size as it was designed, frame included. The form (Unit1.ui) holds only the
// client area, which the window has until a window manager frames it; framed, the window takes
// this size, frame and all. The build reads these lines too, into the places it writes for the
// scripts that drive the window from outside (cmake/FormPlaces.cmake).
#pragma once

inline constexpr int DesignOuterWidth = 1049;
inline constexpr int DesignOuterHeight = 588;
