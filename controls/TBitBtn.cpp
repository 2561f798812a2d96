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

// A glyph's own colour, and the contrast it keeps to a face other than the designed one: what a
// graphic needs to be made out.
const QColor RetryGreen(0, 128, 0);
const QColor CloseMaroon(128, 0, 0);
const QColor HelpNavy(0, 0, 128);
constexpr double GlyphContrast = 3.0;

// The glyphs are drawn rather than loaded, so that they stay sharp at every scale.
class GlyphEngine final : public QIconEngine
{
public:
    using Face = TBitBtn::GlyphFace;

    GlyphEngine(TBitBtn::TBitBtnKind kind, const Face &face)
        : m_kind(kind)
        , m_face(face)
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
            if (disabled)
                return QColor(Qt::gray);
            return m_face.designed
                ? own
                : readableOnShades(own, m_face.darkest, m_face.lightest, GlyphContrast);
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

    QIconEngine *clone() const override { return new GlyphEngine(m_kind, m_face); }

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
    Face m_face;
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
    // The face the glyph was chosen for is the enabled one in any state, but a style may draw it
    // apart from the state it is measured in: the glyph is chosen again when the button is
    // enabled or disabled too.
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        setGlyph();
        break;
    default:
        break;
    }
}

void TBitBtn::setGlyph()
{
    if (m_kind == bkCustom) {
        setIcon(QIcon());
        return;
    }
    setIcon(QIcon(new GlyphEngine(m_kind, drawnFace())));
}

// The face as the style draws it enabled, the only state the glyph has its colour in, in an
// active window and in an inactive one alike: a style shades it as it likes, from the palette's
// Button and Light roles (Fusion), from a theme of its own (Windows' visual styles) or flat. A
// disabled button's palette is another one (a theme may give disabled buttons a dark face where
// enabled ones are light), so the face is measured in the enabled colours whatever the button's
// state.
TBitBtn::GlyphFace TBitBtn::drawnFace() const
{
    constexpr QPalette::ColorGroup Enabled[] = {QPalette::Active, QPalette::Inactive};
    if (std::all_of(std::begin(Enabled), std::end(Enabled), [this](QPalette::ColorGroup group) {
            return isDesignedFace(palette().color(group, QPalette::Button));
        }))
        return {true, {}, {}};

    QRgb lightest = qRgb(0, 0, 0), darkest = qRgb(255, 255, 255);
    for (const QPalette::ColorGroup group : Enabled) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
        option.state |= QStyle::State_Raised | QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(group);
        // A style shades a face from top to bottom: one column down its middle, inside the frame,
        // holds every shade the glyph lies on.
        option.rect = QRect(0, 0, 40, std::max(height(), 25));
        QImage face(option.rect.size(), QImage::Format_RGB32);
        face.fill(palette().color(group, QPalette::Window));
        {
            QPainter painter(&face);
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        }
        const int middle = face.width() / 2;
        for (int y = 4; y < face.height() - 4; ++y) {
            const QRgb pixel = face.pixel(middle, y);
            if (qGray(pixel) > qGray(lightest))
                lightest = pixel;
            if (qGray(pixel) < qGray(darkest))
                darkest = pixel;
        }
    }
    return {false, QColor(darkest), QColor(lightest)};
}
