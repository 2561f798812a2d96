#include "DesignMetrics.h"

#include "Colours.h"
#include "FusionGroupFrame.h"
#include "VistaGroupFrame.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace {

constexpr double DesignDpi = 96;

// What a graphic needs to be made out against its ground, 3:1, with room for the shade a group
// box lays over the ground inside its frame.
constexpr double RadioOutlineContrast = 3.5;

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
        if (element == PE_IndicatorRadioButton && option && painter)
            outlineRadioCircle(*option, painter);
    }

private:
    // Fusion outlines a radio button's circle in a shade of the window's ground, at about 2:1 to
    // it, and the Windows style in the palette's Dark and Shadow, which a theme may make the
    // ground's own colour: too faint to be made out. On any palette but the designed light one
    // the outline is drawn again, on the style's circle, at what a graphic needs. The Windows
    // visual styles draw it from the system's theme, and a keyboard focus outline is left as the
    // style draws it.
    void outlineRadioCircle(const QStyleOption &option, QPainter *painter) const
    {
        const QString base = baseStyle()->name().toLower();
        if (base == QLatin1String("windowsvista") || base == QLatin1String("windows11"))
            return;
        const QPalette &palette = option.palette;
        if (isDesignedFace(palette.color(QPalette::Button))
            || (option.state & State_HasFocus && option.state & State_KeyboardFocusChange))
            return;
        const QColor ground = palette.color(QPalette::Window);
        const QColor outline = nearestReadable(
            ground.darker(150), palette.color(QPalette::WindowText), ground, RadioOutlineContrast);
        const QRect &rect = option.rect;
        // Fusion's circle, as Fusion places it; another style's fills its square.
        const bool fusion = base == QLatin1String("fusion");
        const QPointF centre
            = fusion ? QPointF(rect.center() + QPoint(1, 1)) : QRectF(rect).center();
        const qreal radius = fusion ? (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1
                                    : std::min(rect.width(), rect.height()) / 2.0 - 0.5;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(outline));
        painter->drawEllipse(centre, radius, radius);
        painter->restore();
    }

    void drawGroupFrame(const QStyleOption &option, QPainter *painter, const QWidget *widget) const
    {
        // A group box asks with a frame's option, whose line width and features the styles read.
        QStyleOptionFrame frame;
        if (const auto *asFrame = qstyleoption_cast<const QStyleOptionFrame *>(&option))
            frame = *asFrame;
        else
            frame.QStyleOption::operator=(option);
        if (drawFusionGroupFrame(*this, frame, painter, widget))
            return;
        keepVistaGroupFrameBottomInside(*this, frame, *painter);
        QProxyStyle::drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    }
};

} // namespace

std::unique_ptr<QProxyStyle> makeDesignMetricsStyle(const QString &baseStyle)
{
    return std::make_unique<DesignMetricsStyle>(baseStyle);
}

void keepDesignMetrics(QWidget *control)
{
    // One style for every control of the process, made by name once: a proxy owns its base, and
    // the application's stays the application's.
    static QProxyStyle *const style = [] {
        QProxyStyle *made = makeDesignMetricsStyle(QApplication::style()->name()).release();
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    // Setting a style again would have the control unpolished and polished for nothing.
    if (control->style() != style)
        control->setStyle(style);
}
