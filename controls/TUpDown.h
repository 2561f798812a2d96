#pragma once

#include "ValueToldWithFocus.h"

#include <QWidget>

class QToolButton;

enum TUDBtnType {
    btNext, // the up arrow
    btPrev, // the down arrow
};

// A vertical pair of arrows that steps a position between a minimum and a maximum, without
// wrapping. The pair takes the keyboard focus as one control, a spin button to a screen reader,
// and Up and Down press its arrows.
class TUpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int position READ position WRITE setPosition)

public:
    explicit TUpDown(QWidget *parent = nullptr);

    int min() const { return m_min; }
    void setMin(int min);
    int max() const { return m_max; }
    void setMax(int max);
    int position() const { return m_position; }
    // Sets the position, kept within min and max. Emits nothing. Set while the pair has not the
    // focus, a screen reader hears of it as the focus comes.
    void setPosition(int position);
    // Moves to the position arrow press by arrow press, each reported as a person's press of Up
    // or Down is: what an assistive technology asks for when it sets the value. A position
    // outside min and max is refused, and nothing moves.
    void stepTo(int position);

    QToolButton *arrow(TUDBtnType button) const;

Q_SIGNALS:
    // An arrow was pressed. The position has already moved, unless it was at that end.
    void clicked(TUDBtnType button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void press(TUDBtnType button);

    QToolButton *m_up;
    QToolButton *m_down;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    ValueToldWithFocus m_told;
};
