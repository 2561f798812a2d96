#pragma once

#include <QProxyStyle>
#include <memory>
#include <type_traits>
#include <utility>

class QString;
class QWidget;

// Gives a control the indicator, icon and spacing sizes its style has at the density the form
// was designed at, 96 dpi, as its fonts have (setFontsInDesignPixels). Where Qt scales, the
// logical density stays 96 and nothing changes; where it does not (its high-DPI scaling off) and
// the font DPI is larger, a style would grow those sizes with it, out of the control that keeps
// its designed pixels. A group box's frame is also kept clear of its first item under Fusion and
// whole at fractional scales under the Windows Vista style (platform/FusionGroupFrame.h,
// platform/VistaGroupFrame.h), and a radio button's circle is outlined so that it is seen on any
// palette but the designed light one. Call after the application's style is set; the style is made
// once, from the application's style at the first call. A control that has the style already
// keeps it as it is.
void keepDesignMetrics(QWidget *control);

// The style keepDesignMetrics() gives, made afresh over the named base style, for a look at how it
// draws over a style other than the application's.
std::unique_ptr<QProxyStyle> makeDesignMetricsStyle(const QString &baseStyle);

// A control kind's base between it and the Qt widget it is built on, which gives it the design
// metrics as it is made: no control kind built on it can leave them out.
template<typename Widget>
class DesignSized : public Widget
{
public:
    template<typename... Arguments>
    requires std::is_constructible_v<Widget, Arguments...>
    explicit DesignSized(Arguments &&...arguments)
        : Widget(std::forward<Arguments>(arguments)...)
    {
        keepDesignMetrics(this);
    }
};
