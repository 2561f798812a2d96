// A group box's frame under the Windows Vista style, one logical pixel shorter at fractional
// scales.
// Works around: the Vista style draws the frame through the system theme, which at fractional
// scales (125 %, 175 %) puts the frame's bottom line on the first device row below the box, where
// the group's bottom line is lost.
// Seen with Wine 8 and the Windows build's Qt 6.4.2, at 120 and 168 dpi; with Wine 10 and Qt 6.8.2
// at 120 dpi (at 168 dpi the line stays there either way).
// Bound at run time: only over the windowsvista style, and only where the painter's device pixel
// ratio is no whole number; the style exists only in the Windows build.
// Still needed by tst_winframes.sh (program_frames_at_120_dpi and _168_dpi), which reads every
// group frame's bottom line from the screen's pixels under Wine; tst_platform's
// vistaGroupFrameKeepsItsBottomLine holds, in an image, that the frame is drawn shorter there.
#pragma once

class QPainter;
class QProxyStyle;
class QStyleOptionFrame;

// Makes the frame one logical pixel shorter where a style over Windows Vista draws it at a
// fractional scale; leaves it as it is elsewhere.
void keepVistaGroupFrameBottomInside(const QProxyStyle &style, QStyleOptionFrame &frame,
                                     const QPainter &painter);
