#include "Unit1.h"

#include "Application.h"
#include "CodePoints.h"
#include "Colours.h"
#include "DesignMetrics.h"
#include "Fonts.h"
#include "FormPlaces.h"
#include "Images.h"
#include "Mnemonics.h"
#include "StartUp.h"
#include "Transpose.h"
#include "WindowFrame.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <utility>

namespace {

// Set here rather than in the form, whose icon Qt would read with the format left to guess.
QIcon programIcon()
{
    QIcon icon;
    for (const char *name : {":/icons/gartenzaun-32.png", ":/icons/gartenzaun-32@2x.png"})
        icon.addPixmap(readPng(QString::fromLatin1(name)));
    return icon;
}

// The window's size including the frame a window manager draws round it, and its place.
constexpr QSize OuterSize(DesignOuterWidth, DesignOuterHeight);
constexpr QPoint OuterPosition(FormPlaces::FormX, FormPlaces::FormY);

// The contrast text needs to be read, as the accessibility guidelines (WCAG 2) ask of it.
constexpr double TextContrast = 4.5;

const QString Encipher = QStringLiteral("Chiffrieren");
const QString Decipher = QStringLiteral("Dechiffrieren");
const QString PlainText = QStringLiteral("Plaintext");
const QString CipherText = QStringLiteral("Ciphertext");

// An empty row of the block tables says that it is empty, in the description a screen reader reads
// after its name: a field without text is otherwise said by its name and kind alone, as if its
// text had not been read. The word goes as the row fills.
void sayWhetherEmpty(TEdit *row)
{
    row->setAccessibleDescription(row->text().isEmpty() ? QStringLiteral("leer") : QString());
}

// Empties a field and forgets what it held. clear() would keep the old text as a step to undo:
// after a reset, Ctrl+Z would bring the last person's text back, and each reset would keep one
// more copy of it. Setting an empty text leaves nothing to undo.
void emptyField(TEdit *field)
{
    field->setText(QString());
}

// The texts a run writes into its fields. They are all made, and the cipher's storage freed,
// before the first field takes its text, so that the cipher's copies do not lie beside the
// fields' texts. The block rows are made only once the tables are shown: they are slices of a
// text the window holds anyway, the result or the source.
struct TRunTexts
{
    QString CharCount;
    QString BlockLength;
    QString ResultText;
    TBlockRowSource BlockRows;
};

TRunTexts transposeTexts(const QString &text, int rowCount, TDirection direction)
{
    const TRunResult run = Transpose(toCodePoints(text), rowCount, direction);
    TRunTexts texts {QString::number(run.CharCount),
                     QString::number(run.BlockLength),
                     fromCodePoints(run.ResultText),
                     {}};
    // Enciphering reads the table out row by row, so its result is the rows one after the other;
    // deciphering filled the table row by row with the source.
    texts.BlockRows.Text = run.TableText.empty() ? texts.ResultText : text;
    texts.BlockRows.BlockLength = qsizetype(run.BlockLength);
    return texts;
}

// Rows 1 to 5 of the block table, BlockLength characters each, from the start of the text; rows
// past its end are empty and the last one it reaches may be short. A character beyond the Basic
// Multilingual Plane is one, as the cipher counts it.
std::array<QString, MaxRowCount> blockRows(const TBlockRowSource &source)
{
    std::array<QString, MaxRowCount> rows;
    const QString &text = source.Text;
    qsizetype at = 0;
    for (QString &row : rows) {
        const qsizetype from = at;
        for (qsizetype n = 0; n < source.BlockLength && at < text.size(); ++n) {
            at += text.at(at).isHighSurrogate() && at + 1 < text.size()
                    && text.at(at + 1).isLowSurrogate()
                ? 2
                : 1;
        }
        row = text.mid(from, at - from);
    }
    return rows;
}

// The process's start-up comes before the window is made, whoever makes it: a widget takes the
// default locale as it is made, and its children take the window's.
QWidget *afterStartUp(QWidget *parent)
{
    prepareApplication();
    return parent;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(afterStartUp(parent))
    , ui(std::make_unique<Ui::Form1>())
{
    // The window lives in a static library, whose resources are not registered by themselves.
    Q_INIT_RESOURCE(Unit1);
    {
        const StandInFamilies standIns;
        ui->setupUi(this);
    }

    // The position lives in code because uic writes none for a top-level form: it takes only the
    // size from the form's geometry.
    placeOnScreen();
    setWindowIcon(programIcon());
    setFontsInDesignPixels(this);
    // A group's frame runs below its caption and the indicator of a check box it might carry, and
    // keeps its bottom line at any scale: the form's own group boxes are Qt's, not control kinds,
    // which have the style from their making.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        keepDesignMetrics(group);
    // The red first: the maroon, a darker red, keeps apart from it wherever a ground moves both.
    for (QLabel *caption : {ui->StaticText4, ui->StaticText3})
        m_captionColours.push_back({caption, caption->palette().color(QPalette::WindowText)});
    applyColours();
    enableBareMnemonics(this);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(ui->Edit1, &TEdit::keyPress, this, &TForm1::Edit1KeyPress);
    connect(ui->RadioGroup1, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup1Click);
    connect(ui->RadioGroup2, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup2Click);
    connect(ui->UpDown1, &TUpDown::clicked, this, &TForm1::UpDown1Click);

    for (TEdit *row : blockRowFields()) {
        sayWhetherEmpty(row);
        connect(row, &QLineEdit::textChanged, row, [row] { sayWhetherEmpty(row); });
    }
}

TForm1::~TForm1()
{
    hideWaitCursor();
}

std::array<TEdit *, MaxRowCount> TForm1::blockRowFields() const
{
    return {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11};
}

// The wait cursor stays until the window has painted what changed, or at once where nothing will
// be painted.
void TForm1::showWaitCursor()
{
    if (m_waitCursor)
        return;
    m_waitCursor = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!windowHandle() || !windowHandle()->isExposed())
        QTimer::singleShot(0, this, &TForm1::hideWaitCursor);
}

void TForm1::hideWaitCursor()
{
    if (!std::exchange(m_waitCursor, false))
        return;
    QApplication::restoreOverrideCursor();
}

bool TForm1::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::UpdateRequest)
        hideWaitCursor();
    return handled;
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitCaptionsInTheirBoxes(this);
    fitToFrame();
}

// A theme may change its colours while the window is open, from light to dark say.
void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applyingColours)
        applyColours();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitToFrame();
}

// The window's colours come from the theme, as the system's colours do, except the few the window
// names itself, which must stay readable on the theme's ground.
void TForm1::applyColours()
{
    const QScopedValueRollback applying(m_applyingColours, true);

    // The window's ground is the button face, put into the Window role. A child without a ground
    // role of its own takes its parent's and draws its text in the role that goes with it, so a
    // window drawn in the Button role would draw every caption in ButtonText, over the colours
    // the captions carry in WindowText.
    // Only that role is the window's own; the others still follow the theme.
    const QPalette theme = QApplication::palette(this);
    QPalette ground;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        ground.setColor(group, QPalette::Window, theme.color(group, QPalette::Button));
    setPalette(ground);
    const QPalette face = palette();

    // A caption keeps apart from the one chosen before it: the design tells them by colour, and
    // on a ground that takes both far from their own lightness they would meet.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QColor before;
        for (const TCaptionColour &caption : m_captionColours) {
            QPalette own = caption.Caption->palette();
            const QColor colour = readableOn(caption.Designed, face.color(group, QPalette::Window),
                                             TextContrast, before);
            own.setColor(group, QPalette::WindowText, colour);
            caption.Caption->setPalette(own);
            before = colour;
        }
    }

    // The counts stay disabled, on the disabled ground, but they are the run's answers: their
    // text keeps as much of the theme's disabled look as it can while reading at 4.5:1, where a
    // style's own disabled text often reads at less than 2:1. The ground is the field's own: a
    // theme may give line edits a palette apart from the window's (Qt 6.8's GTK theme does, a
    // shade lighter in Adwaita dark).
    for (QWidget *display : {ui->Edit2, ui->Edit3, ui->Edit4}) {
        const QPalette theirs = QApplication::palette(display);
        QPalette own = display->palette();
        own.setColor(QPalette::Disabled, QPalette::Text,
                     nearestReadable(theirs.color(QPalette::Disabled, QPalette::Text),
                                     theirs.color(QPalette::Active, QPalette::Text),
                                     theirs.color(QPalette::Disabled, QPalette::Base),
                                     TextContrast));
        display->setPalette(own);
    }

    // The block rows' text is small: selected, it reads at 4.5:1 on the selection, where a
    // theme's selection often reads at less than 4:1. The selection keeps its hue.
    for (QWidget *row : blockRowFields()) {
        const QPalette theirs = QApplication::palette(row);
        QPalette own = row->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            const QColor selected = theirs.color(group, QPalette::HighlightedText);
            const QColor selection = theirs.color(group, QPalette::Highlight);
            own.setColor(group, QPalette::Highlight,
                         contrastRatio(selected, selection) >= TextContrast
                             ? selection
                             : readableOn(selection, selected, TextContrast));
        }
        row->setPalette(own);
    }
}

// The client area starts as the inside of the frame the window was designed with. Once a window
// manager has framed the window, the client area becomes what its frame leaves of the outer size,
// and the framed window is placed on the screen anew.
void TForm1::fitToFrame()
{
    if (m_fittedToFrame || windowFrame(this).isNull())
        return;
    m_fittedToFrame = true;
    placeOnScreen();
}

// The window keeps its designed place wherever it fits there in the screen's available area. Where
// it doesn't, it moves, keeping its size, only as far as it takes to come inside that area; along
// a side where it is larger than the area, it goes to the area's start. The outer size counts the
// frame, once the window has one.
void TForm1::placeOnScreen()
{
    const QRect available = screen()->availableGeometry();
    const QMargins frame = windowFrame(this);
    const QSize outer = frame.isNull() ? size() : OuterSize;
    const auto along = [](int designed, int length, int start, int room) {
        return length >= room ? start : std::clamp(designed, start, start + room - length);
    };
    const QPoint place(
        along(OuterPosition.x(), outer.width(), available.left(), available.width()),
        along(OuterPosition.y(), outer.height(), available.top(), available.height()));
    setOuterGeometry(this, QRect(place, outer), frame);
}

void TForm1::Button1Click()
{
    // The run is made before the window changes: where there is no memory for it, the window says
    // so and stays as it was, with its texts. What the last run left in the hidden result and
    // tables goes first, as the run replaces it anyway. A long text takes a while, and the window
    // answers nothing meanwhile: the pointer says so until the answer is on the screen.
    const int rowCount = ui->Edit4->text().toInt();
    const QString text = ui->RadioGroup2->itemIndex() == 0 ? ui->Edit1->text() : ui->Edit5->text();
    const auto direction = static_cast<TDirection>(ui->RadioGroup1->itemIndex());
    if (!text.isEmpty())
        showWaitCursor();
    emptyField(ui->Edit6);
    for (TEdit *row : blockRowFields())
        emptyField(row);
    m_hiddenRows = {};
    std::optional<TRunTexts> run;
    try {
        run = transposeTexts(text, rowCount, direction);
    } catch (const std::bad_alloc &) {
        hideWaitCursor();
        Application::OutOfMemoryMessage();
        return;
    }

    ui->StaticText4->show();
    ui->Edit6->show();
    // The focus leaves the run button before it hides, so that it does not pass on to the reset
    // button, where a second Enter would wipe the result out; it goes to the answer.
    ui->Button1->clearFocus();
    ui->Button1->hide();
    ui->RadioGroup1->hide();
    ui->RadioGroup2->hide();

    if (ui->Edit1->text().isEmpty() && ui->Edit5->text().isEmpty()) {
        Application::NormalizeTopMosts();
        Application::MessageBox(QStringLiteral("Die Eigabebox ist leer - bitte korrigieren Sie!"),
                                QStringLiteral("Achtung"));
        Application::RestoreTopMosts();
        // The reset is the one way on.
        ui->BitBtn1->setFocus();
        ui->Edit6->hide();
        ui->StaticText4->hide();
        ui->BitBtn3->hide();
        // No return here: the run goes on with the empty text and leaves the result view with
        // zero counts and without the result, from which only the reset leads back. That is the
        // window's way with an empty text, kept as it always was.
    }

    ui->Label1->hide();
    ui->Label2->hide();
    ui->BitBtn3->setEnabled(true);

    showWaitCursor();
    ui->Edit5->hide();
    ui->Edit1->hide();

    ui->Edit2->setText(run->CharCount);
    ui->Edit3->setText(run->BlockLength);
    ui->Edit6->setText(run->ResultText);
    m_hiddenRows = std::move(run->BlockRows);
    if (ui->GroupBox2->isVisible())
        showBlockRows();
    presentAnswer(run->CharCount, run->BlockLength);
    // A second press of the run button's key, while the run held the window, would be typed into
    // the result, which has the focus now.
    Application::DiscardQueuedInput();
}

// The rows the last run left for the tables, once they are to be seen. Where there is no memory
// for them, the window says so, and they wait to be shown again.
bool TForm1::showBlockRows()
{
    if (m_hiddenRows.Text.isNull())
        return true;
    std::array<QString, MaxRowCount> texts;
    try {
        texts = blockRows(m_hiddenRows);
    } catch (const std::bad_alloc &) {
        Application::OutOfMemoryMessage();
        return false;
    }
    m_hiddenRows = {};
    const std::array<TEdit *, MaxRowCount> rows = blockRowFields();
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r]->setText(texts[r]);
    return true;
}

// The counts are disabled, out of the keyboard's reach, so the result field carries them in its
// description, which a screen reader reads with it. The focus comes to the field once its text is
// written: a screen reader announces the field with the result in it, once; a field that had the
// focus while the text arrived would be read twice, as it came and with the focus.
void TForm1::presentAnswer(const QString &charCount, const QString &blockLength)
{
    ui->Edit6->setAccessibleDescription(
        QStringLiteral("%1 %2, %3 %4")
            .arg(ui->StaticText1->text(), charCount, ui->StaticText2->text(), blockLength));
    if (ui->Edit6->isVisible())
        ui->Edit6->setFocus();
}

void TForm1::BitBtn1Click()
{
    ui->Button1->show();
    ui->BitBtn3->show();
    ui->RadioGroup1->show();
    ui->RadioGroup2->show();
    ui->GroupBox2->hide();
    ui->Edit1->show();
    // Ready for the next text, before the field that had the focus hides.
    ui->Edit1->setFocus();
    ui->Edit5->hide();
    ui->Edit6->hide();
    ui->StaticText4->hide();

    // The radio groups report only a real change, so their handlers run here only for a group
    // that was not at item 0. That is why Label1 stays hidden after a run from the typed text
    // (Button1Click hid it), while after a run from the pasted text RadioGroup2Click shows it
    // again with Edit1. Calling the handlers directly, or showing Label1 here, would change that.
    ui->RadioGroup1->setItemIndex(0);
    ui->RadioGroup2->setItemIndex(0);
    ui->UpDown1->setPosition(2);

    // BitBtn3 keeps its caption: after a reset with the tables shown it reads "ausblenden" while
    // they are hidden. Its press goes by the tables' visibility, not by its caption, so the next
    // press shows them, and the caption comes right again.
    ui->Button1->setText(Encipher);
    emptyField(ui->Edit1);
    ui->Edit4->setText(QStringLiteral("2"));
    emptyField(ui->Edit5);
    emptyField(ui->Edit6);
    ui->Edit2->setText(QStringLiteral("0"));
    ui->Edit3->setText(QStringLiteral("0"));
}

// Its mnemonic presses the button from wherever the focus is. The focus comes to the button, with
// its new caption, so that a screen reader says what the press did; a field of the hidden tables
// could not keep it anyway.
void TForm1::BitBtn3Click()
{
    if (ui->GroupBox2->isVisible()) {
        ui->BitBtn3->setText(QStringLiteral("&Blocktabellen einblenden"));
        ui->BitBtn3->setFocus(Qt::ShortcutFocusReason);
        ui->GroupBox2->hide();
    } else {
        if (!showBlockRows())
            return;
        ui->GroupBox2->show();
        ui->BitBtn3->setText(QStringLiteral("&Blocktabellen ausblenden"));
        ui->BitBtn3->setFocus(Qt::ShortcutFocusReason);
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
