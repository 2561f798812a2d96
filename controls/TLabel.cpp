#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitText();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}

void TLabel::fitText()
{
    const int needed = sizeHint().width();
    if (needed > width())
        resize(needed, height());
}
