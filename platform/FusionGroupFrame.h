// A group box's frame under Fusion, drawn below the smaller of two radio marks.
// Works around: Fusion draws a group's frame below the taller of its caption and a radio mark,
// asking itself, not the program's style, for the mark's height, and at a larger font DPI the
// frame ran through the first item; and it reads its frame's image with the format left to guess,
// which loads every image-format plugin installed.
// Seen with Qt 6.4.2 (the frame through the item). Qt 6.8.2 keeps the frame off the item by
// itself, three pixels higher than 6.4 drew it, but hands the frame over already below the
// caption and still guesses the image's format: the frame is drawn here on both, where 6.4 put it.
// Bound at run time: only over the Fusion style, where Qt has Fusion's nine-patch among its
// resources; the frame is measured from the group's top on Qt 6.8 and later
// (QLibraryInfo::version()).
// Still needed by tst_mainwindow's itemsAndGlyphsStayInsideTheirControls (at a font DPI of 144,
// and on Qt 6.8 at every scale) and its reading of the frame line from the pixels;
// tst_platform's fusionHasItsGroupFrameImage fails where Qt drops the image.
#pragma once

#include <QPixmap>

class QPainter;
class QProxyStyle;
class QStyleOptionFrame;
class QWidget;

// Qt's own nine-patch of Fusion's group frame, a null pixmap where Qt has none.
QPixmap fusionGroupFrameImage();

// Draws a group's frame for a style over Fusion and returns true; returns false, drawing nothing,
// over any other style or where Qt has no such image, and the base style draws the frame itself.
// The mark's height is the smaller of the base style's and the style's own.
bool drawFusionGroupFrame(const QProxyStyle &style, const QStyleOptionFrame &frame,
                          QPainter *painter, const QWidget *widget);
