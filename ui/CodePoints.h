#pragma once

#include <QString>
#include <string>
#include <string_view>

// The window holds its texts in UTF-16, the cipher works on whole characters. Both conversions are
// exact: nothing is dropped, replaced or added (a leading U+FEFF is a character, not a byte order
// mark), and a lone surrogate travels as its own value, so a text comes back as it went.
std::u32string toCodePoints(QStringView text);
// Values beyond U+10FFFF, which no text of the window holds, become U+FFFD.
QString fromCodePoints(std::u32string_view codePoints);
