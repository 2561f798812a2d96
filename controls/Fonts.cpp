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

void standIn(const QString &family, const QString &substitute)
{
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitution(family, substitute);
}

} // namespace

void installFontStandIns()
{
    standIn(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    standIn(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    standIn(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));

    // The black face of a sans: whichever sans here comes heaviest.
    const QString liberation = QStringLiteral("Liberation Sans");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    standIn(QStringLiteral("Arial Black"),
            heaviestWeight(dejaVu) > heaviestWeight(liberation) ? dejaVu : liberation);
}
