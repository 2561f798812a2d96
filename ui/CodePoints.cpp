/*
 * Converts texts between UTF-16 and UTF-32. Each direction scans the whole input first, then
 * either copies it unit by unit or takes a slower loop that joins or splits surrogate pairs.
 */
#include "CodePoints.h"

#include <algorithm>

// Nearly every text lies in the Basic Multilingual Plane. For those, both directions are a plain
// widening or narrowing copy, found by a first pass that the compiler vectorises.

std::u32string toCodePoints(QStringView text)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const std::size_t size = std::size_t(text.size());
    bool surrogates = false;
    // Masking with 0xF800 catches both halves of a pair, 0xD800 to 0xDFFF: 0xDC00 & 0xF800 is
    // 0xD800.
    for (std::size_t i = 0; i < size; ++i)
        surrogates |= (units[i] & 0xF800) == 0xD800;
    if (!surrogates)
        return std::u32string(units, units + size);

    std::u32string codePoints;
    codePoints.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(units[i]) && i + 1 < size
            && QChar::isLowSurrogate(units[i + 1])) {
            codePoints += QChar::surrogateToUcs4(units[i], units[i + 1]);
            ++i;
        } else {
            codePoints += units[i];
        }
    }
    return codePoints;
}

QString fromCodePoints(std::u32string_view codePoints)
{
    // U+1F600 needs two units and so adds one to the length. A value past 0x10FFFF becomes one
    // replacement unit and adds none, but still rules out the plain copy, which would cut it to 16
    // bits.
    qsizetype pairs = 0;
    bool beyondBasic = false;
    for (const char32_t ch : codePoints) {
        pairs += ch > 0xFFFF && ch <= 0x10FFFF;
        beyondBasic |= ch > 0xFFFF;
    }
    QString text(qsizetype(codePoints.size()) + pairs, Qt::Uninitialized);
    auto *units = reinterpret_cast<char16_t *>(text.data());
    if (!beyondBasic) {
        std::copy(codePoints.begin(), codePoints.end(), units);
        return text;
    }

    for (const char32_t ch : codePoints) {
        if (ch <= 0xFFFF) {
            *units++ = char16_t(ch);
        } else if (ch <= 0x10FFFF) {
            *units++ = QChar::highSurrogate(ch);
            *units++ = QChar::lowSurrogate(ch);
        } else {
            *units++ = QChar::ReplacementCharacter;
        }
    }
    return text;
}
