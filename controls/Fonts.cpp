#include "Fonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <mutex>
#include <optional>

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

// The faces that may stand in for a family of the form's, best first: those drawn to the family's
// own widths, and then the other faces of the same kind, of which the narrowest is taken. A face
// wider than the family's would run its captions out of the boxes the form gives them.
struct TStandIns
{
    QString family;
    QStringList sameWidths;
    QStringList sameKind;
    // What the narrowest is measured by: the form's captions in the family, at its size.
    QString sample;
    int pixels;
    bool bold;
    bool italic;
};

QString narrowest(const QStringList &candidates, const TStandIns &standIns)
{
    QString narrowest;
    int narrowestWidth = 0;
    for (const QString &family : candidates) {
        QFont font(family);
        font.setPixelSize(standIns.pixels);
        font.setBold(standIns.bold);
        font.setItalic(standIns.italic);
        const int width = QFontMetrics(font).horizontalAdvance(standIns.sample);
        if (narrowest.isEmpty() || width < narrowestWidth) {
            narrowest = family;
            narrowestWidth = width;
        }
    }
    return narrowest;
}

// The stand-in for a family: the first installed face of its widths, or else the narrowest
// installed face of its kind; the first face of its widths where none is installed at all, which
// leaves the choice to the system's font configuration.
QString standInFor(const TStandIns &standIns, const QStringList &installed)
{
    for (const QString &family : standIns.sameWidths) {
        if (installed.contains(family))
            return family;
    }
    QStringList present;
    for (const QString &family : standIns.sameKind) {
        if (installed.contains(family))
            present.append(family);
    }
    return present.isEmpty() ? standIns.sameWidths.first() : narrowest(present, standIns);
}

void installStandIns()
{
    // Only a family that is installed counts as present. An alias in the system's font
    // configuration is some other face, and asking for one costs a font configuration lookup.
    const QStringList installed = QFontDatabase::families();
    const TStandIns standIns[] = {
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")},
         {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Condensed"),
          QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")},
         QStringLiteral("Anzahl der Zeichen Blocklänge Textquelle bereinigt einkopieren"),
         11,
         false,
         false},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")},
         {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
          QStringLiteral("FreeMono")},
         QStringLiteral("GARTENZAUNCHIFFRE"),
         19,
         true,
         false},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")},
         {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif Condensed"),
          QStringLiteral("Noto Serif"), QStringLiteral("FreeSerif")},
         QStringLiteral("zeiliger Gartenzaunchiffre"),
         16,
         true,
         true},
    };
    for (const TStandIns &family : standIns) {
        if (!installed.contains(family.family))
            QFont::insertSubstitution(family.family, standInFor(family, installed));
    }
    if (!installed.contains(QStringLiteral("Arial Black")))
        QFont::insertSubstitution(QStringLiteral("Arial Black"), heaviestSans(installed));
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

namespace {

// A caption's text and the room its control gives it, for a label or a radio button.
struct TCaptionRoom
{
    QString text;
    int room = 0;
};

std::optional<TCaptionRoom> captionRoom(QWidget *widget)
{
    if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents
            = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return TCaptionRoom {radio->text(), contents.width()};
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->wordWrap() || label->text().isEmpty())
            return std::nullopt;
        return TCaptionRoom {label->text(), label->contentsRect().width() - 2 * label->margin()};
    }
    return std::nullopt;
}

// The width a caption takes in a font: its advance, or where the last letter leans out past it
// (an italic's does), as far as its ink reaches.
int captionWidth(const QString &caption, const QFont &font)
{
    const QString text = QString(caption).remove(QLatin1Char('&'));
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

void fitCaption(QWidget *widget, const TCaptionRoom &caption)
{
    // The narrowest a caption is condensed to: below it, a caption is no longer legible.
    constexpr int NarrowestStretch = 60;
    QFont font = widget->font();
    QFont own = font;
    own.setStretch(QFont::AnyStretch);
    QFont fitted = own;
    const int needed = captionWidth(caption.text, own);
    if (needed > caption.room) {
        // Condensing goes by whole percents, and hinting rounds each letter's advance: the first
        // guess may leave a pixel too many.
        for (int stretch = std::min(99, 100 * caption.room / needed); stretch >= NarrowestStretch;
             --stretch) {
            fitted.setStretch(stretch);
            if (captionWidth(caption.text, fitted) <= caption.room)
                break;
        }
    }
    if (fitted.stretch() != font.stretch())
        widget->setFont(fitted);
}

} // namespace

void fitCaptionsInTheirBoxes(QWidget *form)
{
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (const std::optional<TCaptionRoom> caption = captionRoom(widget))
            fitCaption(widget, *caption);
    }
}
