// Which pixels Qt asks an icon engine's scaledPixmap() for.
// Works around: Qt 6.4 asks for the size in device pixels, Qt 6.8 in the icon's own pixels and
// takes the ratio from what comes back: a pixmap of the asked size would be drawn enlarged and
// blurred on a HiDPI screen.
// Seen with Qt 6.4.2 and Qt 6.8.2; this is how each asks, not a fault that goes away.
// Bound at run time to the Qt the program runs on (QLibraryInfo::version() 6.8 or later).
// Still needed by tst_tbitbtn and tst_highdpi, which read the glyph's size and ratio at 2x.
#pragma once

// Whether Qt asks an icon engine for a scaled pixmap's size in the icon's own pixels (Qt 6.8 and
// later), where it multiplies by the scale itself, rather than in device pixels.
bool iconEngineAsksInOwnPixels();
