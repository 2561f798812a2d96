#pragma once

#include <QLabel>

// A caption that widens to fit its text when the text or the font changes, keeping its place.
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
