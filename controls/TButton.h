#pragma once

#include <QPushButton>

// A push button whose focus shows as a ring that can be seen on every palette.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
