#include "LoneSurrogates.h"

#include <algorithm>

namespace {

// The first unit of a lone surrogate from `from` on, or the end.
const char16_t *findLone(const char16_t *from, const char16_t *end)
{
    for (const char16_t *unit = from; unit != end; ++unit) {
        if (!QChar::isSurrogate(*unit))
            continue;
        if (QChar::isHighSurrogate(*unit) && unit + 1 != end && QChar::isLowSurrogate(unit[1]))
            ++unit;
        else
            return unit;
    }
    return end;
}

} // namespace

QString withLoneSurrogatesReplaced(const QString &text)
{
    const auto *begin = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = begin + text.size();
    const char16_t *lone = findLone(begin, end);
    if (lone == end)
        return text;

    QString replaced = text;
    auto *units = reinterpret_cast<char16_t *>(replaced.data());
    for (; lone != end; lone = findLone(lone + 1, end))
        units[lone - begin] = QChar::ReplacementCharacter;
    return replaced;
}

QValidator::State LoneSurrogateValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // The same number of units: the cursor stays where it was.
    input = withLoneSurrogatesReplaced(input);
    return Acceptable;
}
