// Whether a control's caption fits the room the control gives it, in the font it resolves to.
#pragma once

#include <QString>

class QWidget;

// What is wrong with the caption of a radio button, push button, label or group box, or nothing
// when it fits (or the control has no caption of these kinds).
QString captionMisfit(QWidget *widget);
