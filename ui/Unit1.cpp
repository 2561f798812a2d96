#include "Unit1.h"

#include "Application.h"
#include "Fonts.h"
#include "Mnemonics.h"
#include "Transpose.h"
#include "ui_Unit1.h"

#include <QLineEdit>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The window's size including the frame a window manager draws round it.
constexpr QSize OuterSize(1049, 588);
constexpr QPoint OuterPosition(252, 287);

const QString Encipher = QStringLiteral("Chiffrieren");
const QString Decipher = QStringLiteral("Dechiffrieren");
const QString PlainText = QStringLiteral("Plaintext");
const QString CipherText = QStringLiteral("Ciphertext");

// Qt's conversions between QString and UTF-32 spend a few nanoseconds on each character, about as
// long as a field takes to show it. A text of the Basic Multilingual Plane alone, as nearly all
// texts are, is copied across directly; any other text is left to Qt's conversions, so that the
// result is always the one they give (QString::fromUcs4 takes a leading U+FEFF for a byte order
// mark, for one).
std::u32string toUtf32(const QString &text)
{
    const std::u16string_view units(reinterpret_cast<const char16_t *>(text.constData()),
                                    std::size_t(text.size()));
    bool basic = true;
    for (const char16_t unit : units)
        basic &= !QChar::isSurrogate(unit);
    if (!basic)
        return text.toStdU32String();
    return std::u32string(units.begin(), units.end());
}

QString toQString(std::u32string_view text)
{
    bool basic = !text.empty() && text.front() != 0xFEFF;
    for (const char32_t ch : text)
        basic &= ch < 0xD800 || (ch >= 0xE000 && ch <= 0xFFFF);
    if (!basic)
        return QString::fromUcs4(text.data(), qsizetype(text.size()));
    QString converted(qsizetype(text.size()), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), reinterpret_cast<char16_t *>(converted.data()),
                   [](char32_t ch) { return char16_t(ch); });
    return converted;
}

// Empties an output field before a run sets it. QLineEdit::clear() keeps what it removes for
// undo, one record per character, which for a long text costs nearly as much as showing it, and
// setting the text next throws the records away again. So a field that gets a text next is
// emptied by setting an empty one: the same textChanged signals, and the same state once that
// text is set (clear() also signals a selection change, which nothing here listens to). A field
// that stays empty is cleared as before, and keeps its undo.
void emptyField(QLineEdit *field, const QString &next)
{
    if (next.isEmpty())
        field->clear();
    else
        field->setText(QString());
}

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
    ui->UpDown1->arrow(btNext)->setAccessibleName(QStringLiteral("Eine Zeile mehr"));
    ui->UpDown1->arrow(btPrev)->setAccessibleName(QStringLiteral("Eine Zeile weniger"));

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
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (m_fittedToFrame || frame.isNull())
        return;
    m_fittedToFrame = true;
    resize(OuterSize.shrunkBy(frame));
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

    // Worked out ahead of the steps that show it, so that emptying a field can take the short
    // way when a text of its own follows (see emptyField).
    const int rowCount = ui->Edit4->text().toInt();
    const QString text = ui->RadioGroup2->itemIndex() == 0 ? ui->Edit1->text() : ui->Edit5->text();
    const auto direction = static_cast<TDirection>(ui->RadioGroup1->itemIndex());
    const TRunResult run = Transpose(toUtf32(text), rowCount, direction);
    const QString result = toQString(run.ResultText);
    std::array<QString, MaxRowCount> rowTexts;
    for (int r = 0; r < MaxRowCount; ++r)
        rowTexts[r] = toQString(run.BlockRows[r]);

    const std::array<QLineEdit *, MaxRowCount> rows
        = {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11};
    emptyField(ui->Edit6, result);
    for (int r = 0; r < MaxRowCount; ++r)
        emptyField(rows[r], rowTexts[r]);
    ui->Edit5->hide();
    ui->Edit1->hide();

    ui->Edit2->setText(QString::number(run.CharCount));
    ui->Edit3->setText(QString::number(run.BlockLength));
    ui->Edit6->setText(result);
    for (int r = 0; r < MaxRowCount; ++r)
        rows[r]->setText(rowTexts[r]);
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
