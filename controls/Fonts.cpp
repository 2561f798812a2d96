#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace {

int heaviestWeight(const QString &family)
{
    int heaviest = -1;
    for (const QString &style : QFontDatabase::styles(family))
        heaviest = std::max(heaviest, QFontDatabase::weight(family, style));
    return heaviest;
}

// The black face of a sans: whichever sans here comes heaviest, the first of equals. Lato has a
// black face of its own; the others end at bold.
QString heaviestSans()
{
    QString heaviest;
    int weight = -1;
    for (const QString &family : {QStringLiteral("Lato"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("DejaVu Sans")}) {
        if (const int own = heaviestWeight(family); own > weight) {
            heaviest = family;
            weight = own;
        }
    }
    return heaviest;
}

} // namespace

void installFontStandIns()
{
    // Only a family that is installed counts as present. An alias in the system's font
    // configuration is some other face, and asking for one costs a font configuration lookup.
    const QStringList installed = QFontDatabase::families();
    const auto standIn = [&](const QString &family, const auto &substitute) {
        if (!installed.contains(family))
            QFont::insertSubstitution(family, substitute());
    };
    standIn(QStringLiteral("MS Sans Serif"), [] { return QStringLiteral("Liberation Sans"); });
    standIn(QStringLiteral("Courier New"), [] { return QStringLiteral("Liberation Mono"); });
    standIn(QStringLiteral("Times New Roman"), [] { return QStringLiteral("Liberation Serif"); });
    standIn(QStringLiteral("Arial Black"), heaviestSans);
}
