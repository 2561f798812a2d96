#include "GroupFrames.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

namespace {

// The style's own, with a group frame's rectangle one logical pixel shorter wherever a logical
// pixel is no whole number of device pixels, so that its bottom line lands inside the box.
class WholeGroupFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element == PE_FrameGroupBox && frame && painter) {
            const qreal ratio = painter->device()->devicePixelRatio();
            if (ratio != std::floor(ratio)) {
                QStyleOptionFrame shorter(*frame);
                shorter.rect.setBottom(shorter.rect.bottom() - 1);
                QProxyStyle::drawPrimitive(element, &shorter, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void keepGroupFramesWhole(QWidget *form)
{
    const QString style = QApplication::style()->name();
    if (style.compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) != 0)
        return;
    // A style of its own, made by name: a proxy owns its base, and the application's stays the
    // application's.
    auto *frames = new WholeGroupFrameStyle(style);
    frames->setParent(form);
    for (QGroupBox *box : form->findChildren<QGroupBox *>())
        box->setStyle(frames);
}
