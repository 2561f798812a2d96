#pragma once

#include "TUpDown.h"
#include "Transpose.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class TEdit;

namespace Ui {
class Form1;
}

// The text whose slices are the block table's rows, and their length in characters.
struct TBlockRowSource
{
    QString Text;
    qsizetype BlockLength = 0;
};

// The program's window: text, direction, row count and source on the left, the run, reset and
// close buttons on the right; after a run, the result, the counts and the block tables.
//
// Unit1.ui holds the title, "Gartenzaun-und Sägezahn-Chiffre" (the window's own spelling; menus
// and installer spell the name "Gartenzaun- und", see CMakeLists.txt), and the controls' places,
// captions, fonts and initial states. It stays as Qt Designer
// saves it without plugins for the control kinds: Designer names the form's class after the
// form (Form1), keeps the hidden controls' visible property though it does not show it, and keeps
// a property of a kind it does not know only as text, so the bitmap buttons' kinds are written
// as text ("bkRetry"), which Qt turns into the enum when the form is set up.
//
// The controls and their roles:
//   Edit1         typed text, letters only, in upper case (Edit1KeyPress); Label1 its caption
//   Edit5         pasted text, taken as it is; Label2 its caption
//   RadioGroup2   text source: item 0 shows Edit1, item 1 Edit5 (RadioGroup2Click)
//   RadioGroup1   direction: item 0 enciphers, item 1 deciphers (RadioGroup1Click renames
//                 Button1, Label1 and Label2)
//   UpDown1       row count 2 to 5, shown in Edit4 (UpDown1Click); StaticText3 reads on from it
//   Edit2, Edit3  character count and block length
//   Edit6         result; StaticText4 its caption
//   Edit7-Edit11  rows 1 to 5 of the block table, in GroupBox2
//   Button1       run (Button1Click)
//   BitBtn1       reset (BitBtn1Click)
//   BitBtn2       close (by its kind)
//   BitBtn3       shows or hides GroupBox2 (BitBtn3Click); its caption tells what its last
//                 press did ("ausblenden" after showing, "einblenden" after hiding), and a reset,
//                 which hides the tables, leaves the caption as it was
//
// The two views:
//   setup   as the window starts: the source's text field with its caption, both radio groups
//           and Button1; Edit6, StaticText4 and GroupBox2 hidden; BitBtn3 disabled until the
//           first run. After a reset the same, with BitBtn3 enabled, except that Edit1 comes
//           back without its caption after a run from the typed text (see BitBtn1Click).
//   result  Edit6 with StaticText4, and BitBtn3 enabled; the text fields, their captions, Button1
//           and the radio groups hidden. After the empty-input message, Edit6, StaticText4 and
//           BitBtn3 are hidden too.
// Both show the counts, UpDown1, BitBtn1 and BitBtn2. Button1Click goes from setup to result and
// BitBtn1Click back to setup; RadioGroup2Click changes the text field within the setup view, and
// BitBtn3Click works in either view.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The fields of block-table rows 1 to 5.
    [[nodiscard]] std::array<TEdit *, MaxRowCount> blockRowFields() const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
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

    void presentAnswer(const QString &charCount, const QString &blockLength);
    bool showBlockRows();
    void showWaitCursor();
    void hideWaitCursor();
    void applyColours();
    void fitToFrame();
    void placeOnScreen();

    // A caption's colour as the form gives it.
    struct TCaptionColour
    {
        QLabel *Caption;
        QColor Designed;
    };

    std::unique_ptr<Ui::Form1> ui;
    std::vector<TCaptionColour> m_captionColours;
    // The rows of the last run while the tables are hidden: they are made when they are shown.
    TBlockRowSource m_hiddenRows;
    bool m_applyingColours = false;
    bool m_waitCursor = false;
    bool m_fittedToFrame = false;
};
