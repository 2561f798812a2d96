/*
 * Steps a bounded position by two arrow buttons that share one keyboard focus. Mouse clicks, the
 * Up and Down keys and stepTo() all go through press(), which moves the position and then emits
 * clicked. Setting the position or a limit goes straight to setPosition(), which emits nothing but
 * tells accessibility of a change.
 */
#include "TUpDown.h"

#include "DesktopContrast.h"
#include "FocusRing.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {

// An arrow of the pair. It takes no focus of its own: while the pair has the focus, both arrows
// draw the focus frame, one half each.
class Arrow final : public QToolButton
{
public:
    Arrow(Qt::ArrowType type, const QString &accessibleName, QWidget *parent)
        : QToolButton(parent)
    {
        setArrowType(type);
        // An arrow shows no text, so a screen reader has only the name given here to say.
        setAccessibleName(accessibleName);
        // A held arrow repeats its clicked signal, so the pair steps on until release.
        setAutoRepeat(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        // In high contrast the edge is drawn even without the focus, so only the ring depends on
        // it.
        if (!inDesktopHighContrast() && !parentWidget()->hasFocus())
            return;
        QPainter painter(this);
        paintHighContrastEdge(painter, this);
        if (!parentWidget()->hasFocus())
            return;
        // The ring runs round the pair: open towards the other arrow.
        paintFocusRing(painter, this, rect(),
                       arrowType() == Qt::UpArrow ? Qt::BottomEdge : Qt::TopEdge);
    }
};

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(new Arrow(Qt::UpArrow, QStringLiteral("Erhöhen"), this))
    , m_down(new Arrow(Qt::DownArrow, QStringLiteral("Verringern"), this))
{
    setFocusPolicy(Qt::TabFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { press(btNext); });
    connect(m_down, &QToolButton::clicked, this, [this] { press(btPrev); });
}

void TUpDown::setMin(int min)
{
    m_min = min;
    setPosition(m_position);
}

void TUpDown::setMax(int max)
{
    m_max = max;
    setPosition(m_position);
}

void TUpDown::setPosition(int position)
{
    // std::clamp needs ordered bounds, hence the inner max: with max still 100, setMin(200) moves
    // position 0 to 200, and a later setMax(300) leaves it there.
    const int kept = std::clamp(position, m_min, std::max(m_min, m_max));
    if (kept == m_position)
        return;
    m_position = kept;
    QAccessibleValueChangeEvent changed(this, m_position);
    QAccessible::updateAccessibility(&changed);
    m_told.reported(this, m_position);
}

void TUpDown::stepTo(int position)
{
    // The loop ends only at a position that press() can reach; one beyond a limit would be clamped
    // short of it for ever.
    if (position < m_min || position > m_max)
        return;
    while (m_position != position)
        press(position > m_position ? btNext : btPrev);
}

QToolButton *TUpDown::arrow(TUDBtnType button) const
{
    return button == btNext ? m_up : m_down;
}

void TUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An odd pixel goes to the lower arrow: a height of 25 gives 12 and 13.
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

void TUpDown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        press(event->key() == Qt::Key_Up ? btNext : btPrev);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TUpDown::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The arrows paint the ring from their parent's focus, so they must be repainted when it
    // changes.
    m_up->update();
    m_down->update();
    m_told.focusArrived(this);
}

void TUpDown::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_up->update();
    m_down->update();
}

void TUpDown::press(TUDBtnType button)
{
    // At a maximum of 100, a step up asks for 101 and stays at 100, yet clicked is still emitted.
    setPosition(m_position + (button == btNext ? 1 : -1));
    Q_EMIT clicked(button);
}
