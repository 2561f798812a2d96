/*
 * Widens a label to its size hint and never narrows it. Setting the text, a font change, showing
 * and the parent's layout requests all lead to the same fit. The event filter therefore moves
 * along when the label changes parent.
 */
#include "TLabel.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
    watchParent();
}

void TLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitText();
}

bool TLabel::event(QEvent *event)
{
    // Only before the change does parentWidget() still give the old parent.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return handled;
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitText();
}

void TLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    fitText();
}

// A label whose text changed asks its parent for a new layout, whichever setText was called.
bool TLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::LayoutRequest)
        fitText();
    return QLabel::eventFilter(watched, event);
}

void TLabel::watchParent()
{
    if (QWidget *parent = parentWidget())
        parent->installEventFilter(this);
}

void TLabel::fitText()
{
    // A label 50 wide needing 80 becomes 80; a later text needing 30 leaves it there.
    const int needed = sizeHint().width();
    if (needed > width())
        resize(needed, height());
}
