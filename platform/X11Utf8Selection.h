#pragma once

#include <QByteArray>
#include <QClipboard>
#include <optional>

// The UTF8_STRING bytes another program holds the clipboard or the selection in, read past Qt;
// nothing off X11, where the owner offers none, or where it sends them in pieces (INCR).
std::optional<QByteArray> x11Utf8Selection(QClipboard::Mode mode);
