#pragma once

class QWidget;

// Maps the font families of the window onto families that a machine without them has, so that
// the window looks the same whatever fonts the system happens to alias.
void installFontStandIns();

// Gives every font a form sets in points the pixel height it has at 96 dpi, the density the form
// was laid out at. The controls keep their pixel sizes whatever the font DPI; in points, a larger
// font DPI without scaling would grow the text out of its controls. Qt scales pixels with the
// controls wherever it scales at all.
void setFontsInDesignPixels(QWidget *form);
