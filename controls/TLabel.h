#pragma once

#include <QLabel>

// A caption that widens to fit its text when the text or the font changes, keeping its place.
// QLabel::setText is not virtual: the text must be set through a TLabel, as the form's code does,
// since a call through a QLabel pointer sets the text without widening the caption.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    void setText(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitText();
};
