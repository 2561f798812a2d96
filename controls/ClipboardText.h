#pragma once

#include <QClipboard>
#include <QString>

// The text on the clipboard (or the X11 selection) with every character it holds, a leading
// U+FEFF too: a text may begin with it as with any other character. Qt's own QClipboard::text()
// takes a leading U+FEFF in UTF-8 for a byte order mark and drops it; the text is read here from
// the bytes of the formats that hold UTF-8 text (on X11 UTF8_STRING past Qt, which decodes it
// itself), on Windows from its UTF-16 text itself, and through QClipboard::text() where none is
// offered. A lone surrogate is left to the field.
QString clipboardText(QClipboard::Mode mode);
