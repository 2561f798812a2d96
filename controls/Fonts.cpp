#include "Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <mutex>

#ifdef Q_OS_WIN
#include <QRawFont>
#include <QtEndian>
#endif

namespace {

// The weight of the face that is drawn for a family asked for at black weight. On Windows, as the
// face itself records it: the font database's weights are no guide there, as it files a face beyond
// regular and bold both under its family, at a weight it cannot draw, and as a family of its own.
// Elsewhere the font configuration draws a family's heaviest face for black, at the weight it
// files it under, which is read without loading the face.
int drawnBlackWeight(const QString &family)
{
#ifdef Q_OS_WIN
    QFont font(family);
    font.setWeight(QFont::Black);
    const QByteArray metrics = QRawFont::fromFont(font).fontTable("OS/2");
    return metrics.size() >= 6 ? qFromBigEndian<quint16>(metrics.constData() + 4) : -1;
#else
    int heaviest = -1;
    for (const QString &style : QFontDatabase::styles(family))
        heaviest = std::max(heaviest, QFontDatabase::weight(family, style));
    return heaviest;
#endif
}

// The black face of a sans: whichever sans here draws heaviest, the first of equals. Lato has a
// black face of its own; Windows reaches it only by the family name "Lato Black", where "Lato" at
// black weight draws Lato Bold. The others end at bold.
QString heaviestSans(const QStringList &installed)
{
    QString heaviest = QStringLiteral("Liberation Sans");
    int weight = -1;
    for (const QString &family :
         {QStringLiteral("Lato"), QStringLiteral("Lato Black"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")}) {
        if (!installed.contains(family))
            continue;
        if (const int own = drawnBlackWeight(family); own > weight) {
            heaviest = family;
            weight = own;
        }
        // Nothing comes heavier than black; the faces not yet asked need not be loaded.
        if (weight >= QFont::Black)
            break;
    }
    return heaviest;
}

void installStandIns()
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
    standIn(QStringLiteral("Arial Black"), [&] { return heaviestSans(installed); });
}

} // namespace

void installFontStandIns()
{
    // The substitutions hold for the whole process, so they are worked out once.
    static std::once_flag once;
    std::call_once(once, installStandIns);
}

StandInFamilies::StandInFamilies()
{
    QCoreApplication::instance()->installEventFilter(this);
}

StandInFamilies::~StandInFamilies()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool StandInFamilies::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FontChange || !watched->isWidgetType())
        return false;
    auto *const widget = static_cast<QWidget *>(watched);
    QFont font = widget->font();
    QStringList families = font.families();
    bool replaced = false;
    for (QString &family : families) {
        // The stand-ins are substitutions only for families that are not installed.
        if (const QStringList standIns = QFont::substitutes(family); !standIns.isEmpty()) {
            // A family that is black by itself has a black face for its stand-in.
            if (family == QLatin1String("Arial Black"))
                font.setWeight(QFont::Black);
            family = standIns.first();
            replaced = true;
        }
    }
    if (!replaced)
        return false;
    // The widget goes on with the font set again, and what it would have done with the first one is
    // left undone.
    font.setFamilies(families);
    widget->setFont(font);
    return true;
}

void setFontsInDesignPixels(QWidget *form)
{
    constexpr qreal DesignDpi = 96;
    constexpr qreal PointsPerInch = 72;
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        if (!widget->testAttribute(Qt::WA_SetFont) || font.pointSizeF() <= 0)
            continue;
        font.setPixelSize(qRound(font.pointSizeF() * DesignDpi / PointsPerInch));
        widget->setFont(font);
    }
}
