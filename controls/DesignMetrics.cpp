#include "DesignMetrics.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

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

    // Fusion draws a group's frame below the taller of its caption and a radio mark, asking
    // itself, not this style, for the mark's height: the frame would run through the first item.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && option
            && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
            const int caption = option->fontMetrics.height();
            const int drawnBelow
                = std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), caption);
            const int designedBelow
                = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, nullptr, widget), caption);
            if (drawnBelow > designedBelow) {
                QStyleOption raised(*option);
                raised.rect.setTop(option->rect.top() - (drawnBelow - designedBelow));
                QProxyStyle::drawPrimitive(element, &raised, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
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
