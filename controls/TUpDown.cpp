#include "TUpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace {

// An arrow shows no text, so a screen reader has only the name given here to say.
QToolButton *makeArrow(Qt::ArrowType type, const QString &accessibleName, QWidget *parent)
{
    auto *arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setAccessibleName(accessibleName);
    arrow->setAutoRepeat(true);
    return arrow;
}

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent)
    , m_up(makeArrow(Qt::UpArrow, QStringLiteral("Erhöhen"), this))
    , m_down(makeArrow(Qt::DownArrow, QStringLiteral("Verringern"), this))
{
    m_up->setFocusPolicy(Qt::TabFocus);
    m_down->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_up);
    m_up->installEventFilter(this);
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
    m_position = std::clamp(position, m_min, std::max(m_min, m_max));
}

QToolButton *TUpDown::arrow(TUDBtnType button) const
{
    return button == btNext ? m_up : m_down;
}

void TUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_up && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            press(key == Qt::Key_Up ? btNext : btPrev);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::press(TUDBtnType button)
{
    setPosition(m_position + (button == btNext ? 1 : -1));
    Q_EMIT clicked(button);
}
