#pragma once

#include <QLabel>

// A caption that widens to fit its text when the text or the font changes, keeping its place.
// Set through a TLabel, the text widens it at once; QLabel::setText is not virtual, so a text set
// through a QLabel pointer widens it when the change reaches its parent, which it does as soon as
// the event loop runs, or when it is shown.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchParent();
    void fitText();
};
