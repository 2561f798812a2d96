#include "DesignMetrics.h"

#include "Images.h"

#include <QApplication>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QVersionNumber>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace {

constexpr double DesignDpi = 96;

// The density a style scales its sizes by: that of the option's font, or else the primary
// screen's logical one.
qreal styleDpi(const QStyleOption *option)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return DesignDpi;
    if (option)
        return option->fontMetrics.fontDpi();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : DesignDpi;
}

class DesignMetricsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Seen at a font DPI of 144 with Qt 6.4.2 and 6.8.2 alike: Fusion's marks and spacing grow
    // with it, and the longer text source item's caption no longer fits its slot.
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int scaled = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
        case PM_ButtonIconSize:
        case PM_SmallIconSize:
            return qRound(scaled * DesignDpi / styleDpi(option));
        default:
            return scaled;
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && option && painter)
            drawGroupFrame(*option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    bool isBase(const char *name) const
    {
        return baseStyle()->name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    }

    void drawGroupFrame(const QStyleOption &option, QPainter *painter, const QWidget *widget) const
    {
        // A group box asks with a frame's option, whose line width and features the styles read.
        QStyleOptionFrame frame;
        if (const auto *asFrame = qstyleoption_cast<const QStyleOptionFrame *>(&option))
            frame = *asFrame;
        else
            frame.QStyleOption::operator=(option);
        if (isBase("fusion") && drawFusionGroupFrame(frame, painter, widget))
            return;
        // The Windows Vista style draws the frame through the system theme, which at fractional
        // scales (125 %, 175 %) puts its bottom line on the first device row below the box: the
        // frame is one logical pixel shorter there, so that the line lands inside.
        const qreal ratio = painter->device()->devicePixelRatio();
        if (isBase("windowsvista") && ratio != std::floor(ratio))
            frame.rect.setBottom(frame.rect.bottom() - 1);
        QProxyStyle::drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    }

    // Fusion draws a group's frame below the taller of its caption and a radio mark, asking itself,
    // not this style, for the mark's height: at a larger font DPI the frame would run through the
    // first item. It also reads its frame's image with the format left to guess (see readPng).
    // This is Fusion's own nine-patch, drawn below the smaller of the two marks; where Qt has no
    // such image, Fusion draws the frame itself. The frame through the item was seen with Qt 6.4.2;
    // Qt 6.8.2's Fusion keeps its frame off the item by itself, three pixels higher than 6.4 drew
    // it, but still guesses its image's format (the program's tests find the image-format plugins
    // loaded at start-up): the frame is drawn here on both, where 6.4 put it.
    bool drawFusionGroupFrame(const QStyleOptionFrame &frame, QPainter *painter,
                              const QWidget *widget) const
    {
        static const QPixmap nine = readPng(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        if (nine.isNull())
            return false;
        constexpr int FusionTopMargin = 3;
        const auto *group = qobject_cast<const QGroupBox *>(widget);
        const bool captioned = !group || group->isCheckable() || !group->title().isEmpty();
        const int mark = std::min(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                  pixelMetric(PM_ExclusiveIndicatorHeight, nullptr, widget));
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
};

} // namespace

void keepDesignMetrics(QWidget *control)
{
    // One style for every control of the process, made by name once: a proxy owns its base, and
    // the application's stays the application's.
    static DesignMetricsStyle *const style = [] {
        auto *made = new DesignMetricsStyle(QApplication::style()->name());
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    control->setStyle(style);
}
