#pragma once

#include <QByteArray>
#include <QClipboard>
#include <optional>

// The UTF8_STRING bytes another program holds the clipboard or the selection in, read past Qt;
// nothing off X11, where the owner offers none, or where a piece of a large text does not come.
std::optional<QByteArray> x11Utf8Selection(QClipboard::Mode mode);
