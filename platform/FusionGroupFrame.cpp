// A group box's frame under Fusion, drawn below the smaller of two radio marks.
// Works around: Fusion measures the frame from its own radio mark, which grows with a larger font
// DPI, and guesses its frame image's format.
// Seen with Qt 6.4.2; Qt 6.8.2 hands the frame over below the caption and still guesses.
// Bound at run time: only over Fusion, where Qt has the image; the group's top is taken on Qt 6.8
// and later (QLibraryInfo::version()).
// Still needed by tst_mainwindow's itemsAndGlyphsStayInsideTheirControls; tst_platform's
// fusionHasItsGroupFrameImage fails where Qt drops the image.

#include "FusionGroupFrame.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QVersionNumber>
#include <algorithm>
#include <qdrawutil.h>

QPixmap fusionGroupFrameImage()
{
    // The format is named, so that Qt's reader loads no image-format plugin to guess it.
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Fusion draws a group's frame below the taller of its caption and a radio mark, asking itself,
// not this style, for the mark's height: at a larger font DPI the frame would run through the
// first item. It also reads its frame's image with the format left to guess. This is Fusion's own
// nine-patch, drawn below the smaller of the two marks; where Qt has no such image, Fusion draws
// the frame itself. The frame through the item was seen with Qt 6.4.2; Qt 6.8.2's Fusion keeps
// its frame off the item by itself, three pixels higher than 6.4 drew it, but still guesses its
// image's format (the program's tests find the image-format plugins loaded at start-up): the
// frame is drawn here on both, where 6.4 put it.
bool drawFusionGroupFrame(const QProxyStyle &style, const QStyleOptionFrame &frame,
                          QPainter *painter, const QWidget *widget)
{
    if (style.baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    static const QPixmap nine = fusionGroupFrameImage();
    if (nine.isNull())
        return false;
    constexpr int FusionTopMargin = 3;
    const auto *group = qobject_cast<const QGroupBox *>(widget);
    const bool captioned = !group || group->isCheckable() || !group->title().isEmpty();
    const int mark
        = std::min(style.baseStyle()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                   style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, widget));
    const int below = captioned ? std::max(mark, frame.fontMetrics.height()) : 0;
    // Qt 6.4 hands over the whole group's rectangle. Qt 6.8 hands over one that already starts
    // below the caption and Fusion's own mark, and the frame would run through the first item
    // (tst_mainwindow's itemsAndGlyphsStayInsideTheirControls, at every scale): the frame is
    // measured from the group's top there too.
    static const bool handedLowered = QLibraryInfo::version() >= QVersionNumber(6, 8);
    QRect area = frame.rect;
    if (handedLowered && group)
        area.setTop(group->rect().top());
    qDrawBorderPixmap(painter, area.adjusted(0, below + FusionTopMargin, 0, 0),
                      QMargins(6, 6, 6, 6), nine);
    return true;
}
