#include "Unit1.h"

#include "Application.h"
#include "CodePoints.h"
#include "Fonts.h"
#include "Mnemonics.h"
#include "Transpose.h"
#include "WindowFrame.h"
#include "ui_Unit1.h"

#include <QWindow>

namespace {

// The window's size including the frame a window manager draws round it.
constexpr QSize OuterSize(1049, 588);
constexpr QPoint OuterPosition(252, 287);

const QString Encipher = QStringLiteral("Chiffrieren");
const QString Decipher = QStringLiteral("Dechiffrieren");
const QString PlainText = QStringLiteral("Plaintext");
const QString CipherText = QStringLiteral("Ciphertext");

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    // The window lives in a static library, whose resources are not registered by themselves.
    Q_INIT_RESOURCE(Unit1);
    installFontStandIns();
    ui->setupUi(this);

    move(OuterPosition);
    setBackgroundRole(QPalette::Button);
    for (QWidget *display : {ui->Edit2, ui->Edit3, ui->Edit4}) {
        // A black face, for the stand-in of a family that is black by itself.
        QFont font = display->font();
        font.setWeight(QFont::Black);
        display->setFont(font);
    }
    enableBareMnemonics(this);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(ui->Edit1, &TEdit::keyPress, this, &TForm1::Edit1KeyPress);
    connect(ui->RadioGroup1, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup1Click);
    connect(ui->RadioGroup2, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup2Click);
    connect(ui->UpDown1, &TUpDown::clicked, this, &TForm1::UpDown1Click);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitToFrame();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitToFrame();
}

// The client area starts as the inside of the frame the window was designed with. Once a window
// manager has framed the window, the client area becomes what its frame leaves of the outer size.
void TForm1::fitToFrame()
{
    const QMargins frame = windowFrame(this);
    if (m_fittedToFrame || frame.isNull())
        return;
    m_fittedToFrame = true;
    setOuterGeometry(this, QRect(OuterPosition, OuterSize), frame);
}

void TForm1::Button1Click()
{
    ui->StaticText4->show();
    ui->Edit6->show();
    ui->Button1->hide();
    ui->RadioGroup1->hide();
    ui->RadioGroup2->hide();

    if (ui->Edit1->text().isEmpty() && ui->Edit5->text().isEmpty()) {
        Application::NormalizeTopMosts();
        Application::MessageBox(QStringLiteral("Die Eigabebox ist leer - bitte korrigieren Sie!"),
                                QStringLiteral("Achtung"));
        Application::RestoreTopMosts();
        ui->Edit6->hide();
        ui->StaticText4->hide();
        ui->BitBtn3->hide();
    }

    ui->Label1->hide();
    ui->Label2->hide();
    ui->BitBtn3->setEnabled(true);

    // Emptied the way setting an empty text empties them: keeping the old texts for undo would
    // cost as much as showing them, and the texts of the run replace them anyway.
    for (QLineEdit *output : {ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11})
        output->setText(QString());
    ui->Edit5->hide();
    ui->Edit1->hide();

    const int rowCount = ui->Edit4->text().toInt();
    const QString text = ui->RadioGroup2->itemIndex() == 0 ? ui->Edit1->text() : ui->Edit5->text();
    const auto direction = static_cast<TDirection>(ui->RadioGroup1->itemIndex());
    const TRunResult run = Transpose(toCodePoints(text), rowCount, direction);

    ui->Edit2->setText(QString::number(run.CharCount));
    ui->Edit3->setText(QString::number(run.BlockLength));
    ui->Edit6->setText(fromCodePoints(run.ResultText));
    const QList<QLineEdit *> rows = {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11};
    for (int r = 0; r < MaxRowCount; ++r)
        rows[r]->setText(fromCodePoints(run.BlockRows[r]));
}

void TForm1::BitBtn1Click()
{
    ui->Button1->show();
    ui->BitBtn3->show();
    ui->RadioGroup1->show();
    ui->RadioGroup2->show();
    ui->GroupBox2->hide();
    ui->Edit1->show();
    ui->Edit5->hide();
    ui->Edit6->hide();
    ui->StaticText4->hide();

    ui->RadioGroup1->setItemIndex(0);
    ui->RadioGroup2->setItemIndex(0);
    ui->UpDown1->setPosition(2);

    ui->Button1->setText(Encipher);
    ui->Edit1->clear();
    ui->Edit4->setText(QStringLiteral("2"));
    ui->Edit5->clear();
    ui->Edit6->clear();
    ui->Edit2->setText(QStringLiteral("0"));
    ui->Edit3->setText(QStringLiteral("0"));
}

void TForm1::BitBtn3Click()
{
    if (ui->GroupBox2->isVisible()) {
        ui->GroupBox2->hide();
        ui->BitBtn3->setText(QStringLiteral("&Blocktabellen einblenden"));
    } else {
        ui->GroupBox2->show();
        ui->BitBtn3->setText(QStringLiteral("&Blocktabellen ausblenden"));
    }
}

void TForm1::Edit1KeyPress(char32_t &Key)
{
    if (Key >= U'a' && Key <= U'z')
        Key = Key - U'a' + U'A';
    else if (Key != 8 && !(Key >= U'A' && Key <= U'Z'))
        Key = 0;
}

void TForm1::RadioGroup1Click()
{
    const bool toEncipher = ui->Button1->text() != Encipher;
    ui->Button1->setText(toEncipher ? Encipher : Decipher);
    ui->Label1->setText(toEncipher ? PlainText : CipherText);
    ui->Label2->setText(toEncipher ? PlainText : CipherText);
}

void TForm1::RadioGroup2Click()
{
    const bool typed = ui->RadioGroup2->itemIndex() == 0;
    ui->Label2->setVisible(!typed);
    ui->Label1->setVisible(typed);
    ui->Edit1->setVisible(typed);
    ui->Edit5->setVisible(!typed);
}

void TForm1::UpDown1Click(TUDBtnType)
{
    ui->Edit4->setText(QString::number(ui->UpDown1->position()));
}
