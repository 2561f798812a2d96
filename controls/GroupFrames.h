#pragma once

class QWidget;

// Keeps the frames of a form's group boxes whole at fractional scales (125 %, 175 %) under the
// Windows Vista style, which draws them through the system theme and loses their bottom line
// there: the line falls on the first device row below the box's own. Elsewhere a no-op.
void keepGroupFramesWhole(QWidget *form);
