#include "DesignMetrics.h"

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
};

} // namespace

void keepDesignMetrics(QWidget *control)
{
    // A style of its own, made by name: a proxy owns its base, and the application's stays the
    // application's.
    auto *style = new DesignMetricsStyle(QApplication::style()->name());
    style->setParent(control);
    control->setStyle(style);
}
