#pragma once

#include "TUpDown.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

// The program's window: text, direction, row count and source on the left, the run, reset and
// close buttons on the right; after a run, the result, the counts and the block tables.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void Button1Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void Edit1KeyPress(char32_t &Key);
    void RadioGroup1Click();
    void RadioGroup2Click();
    void UpDown1Click(TUDBtnType Button);

    void fitToFrame();
    void placeOnScreen();

    std::unique_ptr<Ui::TForm1> ui;
    bool m_fittedToFrame = false;
};
