#pragma once

#include <QObject>

class QWidget;

// Maps the font families of the window onto families that a machine without them has, so that
// the window looks the same whatever fonts the system happens to alias.
void installFontStandIns();

// While it lives, a font set on a widget that names a family that is not installed is set again at
// once with the family's stand-in, before the widget lays out a text with it: a family that is not
// there sends Qt to the system's font configuration for a list of fallbacks, and then once more for
// the stand-in's.
class StandInFamilies final : public QObject
{
public:
    StandInFamilies();
    ~StandInFamilies() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Gives every font a form sets in points the pixel height it has at 96 dpi, the density the form
// was laid out at. The controls keep their pixel sizes whatever the font DPI; in points, a larger
// font DPI without scaling would grow the text out of its controls. Qt scales pixels with the
// controls wherever it scales at all.
void setFontsInDesignPixels(QWidget *form);

// Condenses the caption of each label and radio button of the form whose text, in the face it
// resolves to, is wider than the room its control gives it, just enough to fit it whole: a face
// that stands in for the form's may be wider than the face the form was laid out in, and the
// narrowest face of its kind still too wide. A caption that fits is left as it is. Call once the
// controls have their sizes, when the form is shown.
void fitCaptionsInTheirBoxes(QWidget *form);
