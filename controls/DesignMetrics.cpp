#include "DesignMetrics.h"

#include "FusionGroupFrame.h"
#include "VistaGroupFrame.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>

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
