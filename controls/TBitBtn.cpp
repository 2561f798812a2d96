#include "TBitBtn.h"

#include "Colours.h"
#include "IconEnginePixels.h"

#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// A glyph's own colour, and the contrast it keeps to a dark ground: what a graphic needs to be
// made out.
const QColor RetryGreen(0, 128, 0);
const QColor CloseMaroon(128, 0, 0);
const QColor HelpNavy(0, 0, 128);
constexpr double GlyphContrast = 3.0;

// The glyphs are drawn rather than loaded, so that they stay sharp at every scale.
class GlyphEngine final : public QIconEngine
{
public:
    // ground: the button's face, which the glyph is drawn on.
    GlyphEngine(TBitBtn::TBitBtnKind kind, const QColor &ground)
        : m_kind(kind)
        , m_ground(ground)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const bool disabled = mode == QIcon::Disabled;
        const auto colour = [&](const QColor &own) {
            return disabled ? QColor(Qt::gray) : readableOn(own, m_ground, GlyphContrast);
        };
        switch (m_kind) {
        case TBitBtn::bkRetry:
            drawRetry(painter, colour(RetryGreen));
            break;
        case TBitBtn::bkClose:
            drawClose(painter, colour(CloseMaroon));
            break;
        case TBitBtn::bkHelp:
            drawHelp(painter, colour(HelpNavy));
            break;
        case TBitBtn::bkCustom:
            break;
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt 6.4 asks for size in device pixels. Qt 6.8 asks in the icon's own pixels and takes the
    // ratio from what comes back: a pixmap of that size would be drawn enlarged and blurred on a
    // HiDPI screen (tst_tbitbtn and tst_highdpi read the glyph's size and ratio at 2x).
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        QPixmap pixmap(iconEngineAsksInOwnPixels() ? (QSizeF(size) * scale).toSize() : size);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(scale);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), pixmap.deviceIndependentSize().toSize()), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new GlyphEngine(m_kind, m_ground); }

private:
    // An arrow running round three quarters of a circle.
    static void drawRetry(QPainter *painter, const QColor &color)
    {
        painter->setPen(QPen(color, 2.2, Qt::SolidLine, Qt::FlatCap));
        painter->drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(8, 0.5);
        head.lineTo(12.5, 3.5);
        head.lineTo(8, 6.5);
        head.closeSubpath();
        painter->fillPath(head, color);
    }

    // A cross.
    static void drawClose(QPainter *painter, const QColor &color)
    {
        painter->setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter->drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }

    // A question mark in a ring.
    static void drawHelp(QPainter *painter, const QColor &color)
    {
        painter->setPen(QPen(color, 1.4));
        painter->drawEllipse(QRectF(1, 1, 14, 14));
        QPainterPath hook;
        hook.moveTo(5.6, 6.2);
        hook.cubicTo(5.6, 3.6, 10.4, 3.6, 10.4, 6.2);
        hook.cubicTo(10.4, 8.0, 8.0, 8.2, 8.0, 10.0);
        painter->setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter->drawPath(hook);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QPointF(8.0, 12.4), 1.1, 1.1);
    }

    TBitBtn::TBitBtnKind m_kind;
    QColor m_ground;
};

QString kindCaption(TBitBtn::TBitBtnKind kind)
{
    switch (kind) {
    case TBitBtn::bkRetry:
        return QStringLiteral("&Wiederholen");
    case TBitBtn::bkClose:
        return QStringLiteral("S&chließen");
    case TBitBtn::bkHelp:
        return QStringLiteral("&Hilfe");
    case TBitBtn::bkCustom:
        break;
    }
    return QString();
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent)
    : DesignSized<TButton>(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_kind == bkClose)
            window()->close();
    });
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    // A caption of the button's own is kept, whichever order a form sets the caption and the kind
    // in; only no caption, or the old kind's, makes way for the new kind's.
    const QString caption = kindCaption(kind);
    if (!caption.isEmpty() && (text().isEmpty() || text() == kindCaption(m_kind)))
        setText(caption);
    m_kind = kind;
    setGlyph();
}

void TBitBtn::changeEvent(QEvent *event)
{
    TButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        setGlyph();
}

void TBitBtn::setGlyph()
{
    if (m_kind == bkCustom) {
        setIcon(QIcon());
        return;
    }
    setIcon(QIcon(new GlyphEngine(m_kind, drawnFace())));
}

// The face as the style draws it: a style shades it as it likes, from the palette's Button and
// Light roles (Fusion), from a theme of its own (Windows' visual styles) or flat. On a dark face
// the glyph must stand out from its lightest part.
QColor TBitBtn::drawnFace() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    // The glyph is drawn in its colour only on the enabled face.
    option.state |= QStyle::State_Raised | QStyle::State_Enabled;
    // A style shades a face from top to bottom: one column down its middle, inside the frame,
    // holds every shade the glyph lies on.
    option.rect = QRect(0, 0, 40, std::max(height(), 25));
    QImage face(option.rect.size(), QImage::Format_RGB32);
    face.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&face);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }

    const int middle = face.width() / 2;
    int red = 0, green = 0, blue = 0, count = 0;
    QRgb lightest = qRgb(0, 0, 0);
    for (int y = 4; y < face.height() - 4; ++y, ++count) {
        const QRgb pixel = face.pixel(middle, y);
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
        if (qGray(pixel) > qGray(lightest))
            lightest = pixel;
    }
    const QColor average(red / count, green / count, blue / count);
    return isDarkGround(average) ? QColor(lightest) : average;
}
