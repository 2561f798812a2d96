// Runs, resets, the block tables and the input controls, driven through the window.
#include "CodePoints.h"
#include "TEdit.h"
#include "Transpose.h"
#include "WindowTest.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

const QString EmptyInputMessage = QStringLiteral("Die Eigabebox ist leer - bitte korrigieren Sie!");

// The rows of the block tables as a person reads them: tables that are hidden are shown for it,
// and hidden again.
QStringList blockRows(const FormDriver &d)
{
    const bool hidden = !d.shown("GroupBox2");
    if (hidden && !d.click("BitBtn3"))
        return {QStringLiteral("the tables do not show")};
    QStringList rows;
    for (const TEdit *row : d.form->blockRowFields())
        rows << row->text();
    if (hidden && !d.click("BitBtn3"))
        return {QStringLiteral("the tables do not hide")};
    return rows;
}

// Calls a function on each event of one type that reaches an object.
class EventWatch : public QObject
{
public:
    EventWatch(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

} // namespace

class tst_Run : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void roadOfOneRun();
    void runsFollowTheChosenDirectionAndSource_data();
    void runsFollowTheChosenDirectionAndSource();
    void emptyInputIsReported();
    void emptyTypedTextIsNotReportedWhilePastedTextWaits();
    void blockTableButtonToggles();
    void resetHidesTheTablesAndKeepsTheCaption();
    void runWhileTablesAreShownUpdatesEveryRow();
    void resetAfterDecipherRestoresTheWording();
    void resetAfterPastedRunShowsTheTypedField();
    void stepperStopsAtItsEnds();
    void stepperKeepsWorkingAfterARun();
    void typedTextKeepsLettersOnly();
    void directionRenamesRunButtonAndLabels();
    void sourceSwitchKeepsBothTexts();
    void pastedTextsKeepEveryCharacterThroughARunAndBack_data();
    void pastedTextsKeepEveryCharacterThroughARunAndBack();
    void largePastedTexts_data();
    void largePastedTexts();
    void resetLeavesNothingToUndo_data();
    void resetLeavesNothingToUndo();
    void focusGoesWhereTheNextStepIs_data();
    void focusGoesWhereTheNextStepIs();
    void secondEnterAfterARunKeepsTheResult();
    void longRunShowsTheWaitCursor();
    void keysPressedDuringARunAreDropped();
    void tableToggleByKeyTakesTheFocus_data();
    void tableToggleByKeyTakesTheFocus();
};

void tst_Run::init()
{
    WindowTest::init();
    QGuiApplication::clipboard()->clear();
}

void tst_Run::roadOfOneRun()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("geheimnachricht")));
    QCOMPARE(d->text("Edit1"), QStringLiteral("GEHEIMNACHRICHT"));
    QVERIFY(d->step(btNext));
    QCOMPARE(d->text("Edit4"), QStringLiteral("3"));
    QVERIFY(d->run());

    QCOMPARE(d->text("Edit6"), QStringLiteral("GENHCEIARHHMCIT"));
    QCOMPARE(d->text("Edit2"), QStringLiteral("15"));
    QCOMPARE(d->text("Edit3"), QStringLiteral("5"));
    QCOMPARE(blockRows(*d), (QStringList {"GENHC", "EIARH", "HMCIT", "", ""}));
    QVERIFY(d->messageText.isEmpty());

    // The result view.
    for (const char *name : {"Edit6", "StaticText4", "BitBtn3", "BitBtn1", "BitBtn2", "UpDown1"})
        QVERIFY2(d->shown(name), name);
    for (const char *name : {"Edit1", "Edit5", "Label1", "Label2", "Button1", "RadioGroup1",
                             "RadioGroup2", "GroupBox2"})
        QVERIFY2(!d->shown(name), name);
    QVERIFY(d->control("BitBtn3")->isEnabled());

    QVERIFY(d->click("BitBtn3"));
    QVERIFY(d->shown("GroupBox2"));
    QCOMPARE(d->control<QPushButton>("BitBtn3")->text(),
             QStringLiteral("&Blocktabellen ausblenden"));

    QVERIFY(d->click("BitBtn1"));
    for (const char *name : {"Edit1", "Button1", "RadioGroup1", "RadioGroup2", "BitBtn3"})
        QVERIFY2(d->shown(name), name);
    for (const char *name : {"Edit5", "Edit6", "StaticText4", "GroupBox2"})
        QVERIFY2(!d->shown(name), name);
    // After a run from the typed text, the field comes back without its label.
    QVERIFY(!d->shown("Label1"));
    QCOMPARE(d->text("Edit1"), QString());
    QCOMPARE(d->text("Edit2"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit3"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit4"), QStringLiteral("2"));
    QCOMPARE(d->control<TUpDown>("UpDown1")->position(), 2);
    QCOMPARE(d->control<QPushButton>("Button1")->text(), QStringLiteral("Chiffrieren"));
    // The rows of the last run stay until the next.
    QCOMPARE(blockRows(*d), (QStringList {"GENHC", "EIARH", "HMCIT", "", ""}));
}

void tst_Run::runsFollowTheChosenDirectionAndSource_data()
{
    QTest::addColumn<TDirection>("direction");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("blockLength");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("blockRows");

    struct RunCase
    {
        const char *tag;
        TDirection direction;
        bool pasted; // into the pasted-text field, or else typed into the typed-text field
        QStringView input;
        int rows;
        int count;
        int blockLength;
        QStringView result;
        std::array<QStringView, MaxRowCount> blockRows;
    };
    // clang-format off
    const RunCase cases[] = {
        {"decipher typed",         drDecipher, false, u"aeibfjcgkdhl",          4, 12, 3, u"ABCDEFGHIJKL",          {u"AEI", u"BFJ", u"CGK", u"DHL"}},
        {"decipher leftover",      drDecipher, false, u"ABCDEFG",               2,  7, 3, u"ADBECF",                {u"ABC", u"DEF", u"G"}},
        {"encipher five rows",     drEncipher, false, u"ABCDEFGHIJK",           5, 11, 2, u"AFBGCHDIEJ",            {u"AF", u"BG", u"CH", u"DI", u"EJ"}},
        {"shorter than the rows",  drEncipher, false, u"AB",                    3,  2, 0, u"",                      {}},
        {"pasted as it is",        drEncipher, true,  u"abc 1",                 2,  5, 2, u"acb ",                  {u"ac", u"b "}},
        {"pasted encipher",        drEncipher, true,  u"Grüße, Welt! 😀",       3, 14, 4, u"Gß lreWtü,e!",          {u"Gß l", u"reWt", u"ü,e!"}},
        {"pasted decipher",        drDecipher, true,  u"Grüße, Welt! 😀",       3, 14, 4, u"Geer,lü tßW!",          {u"Grüß", u"e, W", u"elt!", u" 😀"}},
        // A pasted text may start with U+FEFF, as texts saved with a byte order mark do.
        {"pasted leading feff",    drEncipher, true,  u"\uFEFFAB😀",            2,  4, 2, u"\uFEFFBA😀",             {u"\uFEFFB", u"A😀"}},
        {"pasted decipher emoji",  drDecipher, true,  u"Straße über Äcker 😀🎉", 4, 20, 5, u"Seret  rrüÄ abc😀ßek🎉", {u"Straß", u"e übe", u"r Äck", u"er 😀🎉"}},
    };
    // clang-format on
    for (const RunCase &c : cases) {
        QStringList blockRows;
        for (const QStringView row : c.blockRows)
            blockRows << row.toString();
        QTest::newRow(c.tag) << c.direction << c.pasted << c.input.toString() << c.rows << c.count
                             << c.blockLength << c.result.toString() << blockRows;
    }
}

void tst_Run::runsFollowTheChosenDirectionAndSource()
{
    QFETCH(TDirection, direction);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(int, rows);
    QFETCH(int, count);
    QFETCH(int, blockLength);
    QFETCH(QString, result);
    QFETCH(QStringList, blockRows);

    if (direction == drDecipher)
        QVERIFY(d->choose("RadioGroup1", 1));
    if (pasted) {
        QVERIFY(d->choose("RadioGroup2", 1));
        QVERIFY(d->pasteInto("Edit5", input));
    } else {
        QVERIFY(d->typeInto("Edit1", input));
    }
    for (int r = 2; r < rows; ++r)
        QVERIFY(d->step(btNext));
    QVERIFY(d->run());

    QCOMPARE(d->text("Edit2"), QString::number(count));
    QCOMPARE(d->text("Edit3"), QString::number(blockLength));
    QCOMPARE(d->text("Edit6"), result);
    QCOMPARE(::blockRows(*d), blockRows);
}

void tst_Run::emptyInputIsReported()
{
    d->answerNextMessageBox();
    QVERIFY(d->click("Button1"));

    QCOMPARE(d->messageText, EmptyInputMessage);
    QCOMPARE(d->messageTitle, QStringLiteral("Achtung"));
    QCOMPARE(d->messageButtons, 1);
    for (const char *name :
         {"Edit6", "StaticText4", "BitBtn3", "Button1", "RadioGroup1", "RadioGroup2", "Edit1"})
        QVERIFY2(!d->shown(name), name);
    QCOMPARE(d->text("Edit2"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit3"), QStringLiteral("0"));

    // Only reset, close and the stepper are left; the reset brings the setup view back.
    QVERIFY(d->step(btNext));
    QCOMPARE(d->text("Edit4"), QStringLiteral("3"));
    QVERIFY(d->click("BitBtn1"));
    QVERIFY(d->shown("Button1"));
    QVERIFY(d->shown("BitBtn3"));
}

void tst_Run::emptyTypedTextIsNotReportedWhilePastedTextWaits()
{
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", QStringLiteral("XYZW")));
    QVERIFY(d->choose("RadioGroup2", 0));
    // A message box would have held the run up until it was answered.
    QVERIFY(d->run());
    QVERIFY(d->messageText.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(d->text("Edit2"), QStringLiteral("0"));
    QCOMPARE(d->text("Edit6"), QString());
    QVERIFY(d->shown("Edit6"));
    QVERIFY(d->shown("BitBtn3"));
}

void tst_Run::blockTableButtonToggles()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QVERIFY(d->run());
    auto *toggle = d->control<QPushButton>("BitBtn3");
    for (const bool shown : {true, false, true}) {
        QVERIFY(d->click(toggle));
        QCOMPARE(d->shown("GroupBox2"), shown);
        QCOMPARE(toggle->text(),
                 shown ? QStringLiteral("&Blocktabellen ausblenden")
                       : QStringLiteral("&Blocktabellen einblenden"));
    }
}

void tst_Run::resetHidesTheTablesAndKeepsTheCaption()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QVERIFY(d->run());
    QVERIFY(d->click("BitBtn3"));
    QVERIFY(d->click("BitBtn1"));

    QVERIFY(!d->shown("GroupBox2"));
    auto *toggle = d->control<QPushButton>("BitBtn3");
    QCOMPARE(toggle->text(), QStringLiteral("&Blocktabellen ausblenden"));
    QVERIFY(d->click(toggle));
    QVERIFY(d->shown("GroupBox2"));
    QCOMPARE(toggle->text(), QStringLiteral("&Blocktabellen ausblenden"));
}

void tst_Run::runWhileTablesAreShownUpdatesEveryRow()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCDEFGHIJ")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(d->step(btNext));
    QVERIFY(d->run());
    QCOMPARE(blockRows(*d), (QStringList {"AF", "BG", "CH", "DI", "EJ"}));

    QVERIFY(d->click("BitBtn1"));
    QVERIFY(d->click("BitBtn3"));
    QVERIFY(d->shown("GroupBox2"));
    QVERIFY(d->typeInto("Edit1", QStringLiteral("KLMNOPQ")));
    QVERIFY(d->run());
    QVERIFY(d->shown("GroupBox2"));
    QCOMPARE(blockRows(*d), (QStringList {"KMO", "LNP", "", "", ""}));
}

void tst_Run::resetAfterDecipherRestoresTheWording()
{
    QVERIFY(d->choose("RadioGroup1", 1));
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QVERIFY(d->run());
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACBD"));
    QVERIFY(d->click("BitBtn1"));

    QCOMPARE(d->control<TRadioGroup>("RadioGroup1")->itemIndex(), 0);
    QCOMPARE(d->control<QPushButton>("Button1")->text(), QStringLiteral("Chiffrieren"));
    QCOMPARE(d->control<QLabel>("Label1")->text(), QStringLiteral("Plaintext"));
    QCOMPARE(d->control<QLabel>("Label2")->text(), QStringLiteral("Plaintext"));
}

void tst_Run::resetAfterPastedRunShowsTheTypedField()
{
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", QStringLiteral("abcd")));
    QVERIFY(d->run());
    QVERIFY(d->click("BitBtn1"));

    QVERIFY(d->shown("Edit1"));
    QVERIFY(d->shown("Label1"));
    QVERIFY(!d->shown("Edit5"));
    QVERIFY(!d->shown("Label2"));
    QCOMPARE(d->control<TRadioGroup>("RadioGroup2")->itemIndex(), 0);
    QCOMPARE(d->text("Edit5"), QString());
}

void tst_Run::stepperStopsAtItsEnds()
{
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(d->step(btNext));
        shown << d->text("Edit4");
    }
    for (int i = 0; i < 4; ++i) {
        QVERIFY(d->step(btPrev));
        shown << d->text("Edit4");
    }
    QCOMPARE(shown, (QStringList {"3", "4", "5", "5", "4", "3", "2", "2"}));
}

void tst_Run::stepperKeepsWorkingAfterARun()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCDEF")));
    QVERIFY(d->run());
    QVERIFY(d->step(btNext));
    QCOMPARE(d->text("Edit4"), QStringLiteral("3"));
    // The result stays that of the run, and the run button waits for the reset.
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACEBDF"));
    QVERIFY(!d->shown("Button1"));
    QVERIFY(d->click("BitBtn1"));
    QCOMPARE(d->text("Edit4"), QStringLiteral("2"));
}

void tst_Run::typedTextKeepsLettersOnly()
{
    QVERIFY(d->click("Edit1"));
    TEdit *field = d->edit("Edit1");
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_1, Qt::Key_Space, Qt::Key_D})
        QTest::keyClick(field, key);
    QCOMPARE(field->text(), QStringLiteral("ABCD"));

    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("ABC"));

    // Typed one case at a time: the letters at either end of both alphabets are kept, as
    // capitals, while their neighbours in the code table and every other character are dropped.
    struct Typed
    {
        QStringView typed;
        QStringView kept;
    };
    const Typed cases[] = {
        // A to Z, and the characters just outside them.
        {u"@", u""},
        {u"A", u"A"},
        {u"Z", u"Z"},
        {u"[", u""},
        // a to z, and theirs.
        {u"`", u""},
        {u"a", u"A"},
        {u"z", u"Z"},
        {u"{", u""},
        // Letters beyond A to Z, a symbol, an emoji, punctuation.
        {u"äöüßÄ€é😀.,-", u""},
    };
    for (const Typed &c : cases) {
        FormDriver::typeCharacters(field, c.typed.toString());
        QVERIFY2(field->text() == QStringLiteral("ABC") + c.kept.toString(),
                 qPrintable(c.typed.toString() + QStringLiteral(" leaves ") + field->text()));
        if (!c.kept.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
    QCOMPARE(field->text(), QStringLiteral("ABC"));

    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("ABC"));
    // Shift+Insert types nothing: it pastes, like the context menu, unfiltered.
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("ABCxyz"));

    // The pasted-text field takes everything.
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", QStringLiteral("abc 1")));
    QVERIFY(d->click("Edit5"));
    FormDriver::typeCharacters(d->edit("Edit5"), QStringLiteral("ä!"));
    QCOMPARE(d->text("Edit5"), QStringLiteral("abc 1ä!"));
}

void tst_Run::directionRenamesRunButtonAndLabels()
{
    auto *run = d->control<QPushButton>("Button1");
    const auto wording = [&] {
        return QStringList {run->text(), d->control<QLabel>("Label1")->text(),
                            d->control<QLabel>("Label2")->text()};
    };
    QVERIFY(d->choose("RadioGroup1", 1));
    QCOMPARE(wording(), (QStringList {"Dechiffrieren", "Ciphertext", "Ciphertext"}));
    QVERIFY(d->choose("RadioGroup1", 1));
    QCOMPARE(wording(), (QStringList {"Dechiffrieren", "Ciphertext", "Ciphertext"}));
    QVERIFY(d->choose("RadioGroup1", 0));
    QCOMPARE(wording(), (QStringList {"Chiffrieren", "Plaintext", "Plaintext"}));

    // The arrow keys change the direction as well.
    d->item("RadioGroup1", 0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(d->control<TRadioGroup>("RadioGroup1")->itemIndex(), 1);
    QCOMPARE(wording(), (QStringList {"Dechiffrieren", "Ciphertext", "Ciphertext"}));
}

void tst_Run::sourceSwitchKeepsBothTexts()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("TIPP")));
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->shown("Label2") && d->shown("Edit5"));
    QVERIFY(!d->shown("Label1") && !d->shown("Edit1"));
    QVERIFY(d->pasteInto("Edit5", QStringLiteral("kopie")));

    QVERIFY(d->choose("RadioGroup2", 0));
    QVERIFY(d->shown("Label1") && d->shown("Edit1"));
    QVERIFY(!d->shown("Label2") && !d->shown("Edit5"));
    QCOMPARE(d->text("Edit1"), QStringLiteral("TIPP"));
    QCOMPARE(d->text("Edit5"), QStringLiteral("kopie"));
}

void tst_Run::pastedTextsKeepEveryCharacterThroughARunAndBack_data()
{
    QTest::addColumn<QString>("format"); // of the bytes on the clipboard, or empty for a text
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held"); // what the field holds and the run counts
    QTest::addColumn<QString>("result");

    const auto units = [](std::initializer_list<char16_t> list) {
        return QString(reinterpret_cast<const QChar *>(std::data(list)), qsizetype(list.size()));
    };
    // As another program offers a text that begins with U+FEFF: in UTF-8.
    for (const char *format : {"text/plain;charset=utf-8", "text/plain"})
        QTest::addRow("%s leading feff", format)
            << format
            << QByteArray("\xEF\xBB\xBF"
                          "ABCDE")
            << QString() << QStringLiteral("\uFEFFABCDE") << QStringLiteral("\uFEFFBDACE");
    // Lone surrogates, which a clipboard of UTF-16 can hold, are one character each, U+FFFD.
    QTest::newRow("lone surrogates")
        << QString() << QByteArray() << units({0xD800, u'a', 0xDC00, u'b'})
        << units({0xFFFD, u'a', 0xFFFD, u'b'}) << units({0xFFFD, 0xFFFD, u'a', u'b'});
}

// What the field holds is what the run counts and transposes, character for character, and
// deciphering the result gives it back.
void tst_Run::pastedTextsKeepEveryCharacterThroughARunAndBack()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, held);
    QFETCH(QString, result);

    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->click("Edit5"));
    auto *data = new QMimeData;
    if (format.isEmpty())
        data->setText(text);
    else
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(d->edit("Edit5"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d->text("Edit5"), held);
    QVERIFY(d->run());
    const qsizetype count = qsizetype(toCodePoints(held).size());
    QCOMPARE(d->text("Edit2"), QString::number(count));
    QCOMPARE(d->text("Edit6"), result);
    QCOMPARE(qsizetype(toCodePoints(d->text("Edit6")).size()), count);

    QVERIFY(d->click("BitBtn1"));
    QVERIFY(d->choose("RadioGroup1", 1));
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", result));
    QVERIFY(d->run());
    QCOMPARE(d->text("Edit2"), QString::number(count));
    QCOMPARE(d->text("Edit6"), held);
}

void tst_Run::largePastedTexts_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("65536") << 65536;
    QTest::newRow("70000") << 70000;
    QTest::newRow("1000000") << 1000000;
}

// Beyond every limit of the past: the whole text is counted and transposed, and the window
// stays usable.
void tst_Run::largePastedTexts()
{
    QFETCH(int, length);
    const std::u32string cycle = U"Aä😀 b,ß";
    std::u32string text(length, U' ');
    for (int i = 0; i < length; ++i)
        text[i] = cycle[i % cycle.size()];

    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", QString::fromStdU32String(text)));
    QVERIFY(d->step(btNext));
    QVERIFY(d->run());

    // Enciphered over three rows, row r of the table holds characters r, r + 3, r + 6, ...
    const int columns = length / 3;
    std::u32string expected;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < columns; ++c)
            expected += text[c * 3 + r];
    QCOMPARE(d->text("Edit2"), QString::number(length));
    QCOMPARE(d->text("Edit3"), QString::number(columns));
    QVERIFY(d->text("Edit6") == QString::fromStdU32String(expected));

    // The tables, shown after the run, hold exactly the rows.
    QVERIFY(d->click("BitBtn3"));
    QVERIFY(d->shown("GroupBox2"));
    for (int r = 0; r < MaxRowCount; ++r) {
        const std::u32string row = r < 3 ? expected.substr(r * columns, columns) : U"";
        QVERIFY2(d->form->blockRowFields()[r]->text() == QString::fromStdU32String(row),
                 qPrintable(QString::number(r)));
    }
    QVERIFY(d->click("BitBtn1"));
    QVERIFY(d->shown("Button1"));
    QCOMPARE(d->text("Edit5"), QString());
}

void tst_Run::resetLeavesNothingToUndo_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("runFirst");
    QTest::newRow("pasted") << true << false;
    QTest::newRow("pasted, after a run") << true << true;
    QTest::newRow("typed") << false << false;
    QTest::newRow("typed, after a run") << false << true;
}

// A reset hands the window to the next person: what the last one typed or pasted is gone, with
// the result of their run, and neither Ctrl+Z nor the context menu's undo brings it back.
void tst_Run::resetLeavesNothingToUndo()
{
    QFETCH(bool, pasted);
    QFETCH(bool, runFirst);
    const char *field = pasted ? "Edit5" : "Edit1";
    if (pasted) {
        QVERIFY(d->choose("RadioGroup2", 1));
        QVERIFY(d->pasteInto(field, QStringLiteral("Das alte Geheimnis")));
    } else {
        QVERIFY(d->typeInto(field, QStringLiteral("GEHEIMNIS")));
    }
    if (runFirst) {
        QVERIFY(d->run());
        QVERIFY(!d->text("Edit6").isEmpty());
    }
    QVERIFY(d->click("BitBtn1"));
    // The last result goes as well: its field, hidden now, holds nothing that the accessibility
    // tree could still hand to a screen reader, and no step to undo.
    TEdit *result = d->edit("Edit6");
    QCOMPARE(result->text(), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Value), QString());
    QVERIFY(!result->isUndoAvailable());
    if (pasted)
        QVERIFY(d->choose("RadioGroup2", 1));

    TEdit *edit = d->edit(field);
    QVERIFY(d->click(edit));
    // Ctrl+Z undoes in the pasted-text field; in the typed-text field it types a control
    // character, which the filter discards, and the context menu is the way to undo.
    if (pasted) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
    }

    QMenu *menu = d->openContextMenu(edit);
    QVERIFY(menu);
    // The undo item, by the name the field gives it whatever language the menu speaks.
    const auto *undo = menu->findChild<QAction *>(QStringLiteral("edit-undo"));
    QVERIFY(undo);
    QVERIFY(!undo->isEnabled());
    menu->close();
}

void tst_Run::focusGoesWhereTheNextStepIs_data()
{
    QTest::addColumn<QString>("text"); // empty for a run without input
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("reset"); // "button", "alt" or "letter"
    QTest::addColumn<QString>("afterRun");

    QTest::newRow("typed, reset by the button") << "ABCD" << false << "button"
                                                << "Edit6";
    QTest::newRow("typed, reset by Alt+W") << "ABCD" << false << "alt"
                                           << "Edit6";
    QTest::newRow("typed, reset by a bare W") << "ABCD" << false << "letter"
                                              << "Edit6";
    QTest::newRow("pasted, reset by the button") << "abcd" << true << "button"
                                                 << "Edit6";
    QTest::newRow("no input, reset by the button") << "" << false << "button"
                                                   << "BitBtn1";
    QTest::newRow("no input, reset by a bare W") << "" << false << "letter"
                                                 << "BitBtn1";
}

// After a run the focus is on the answer, or on the reset when the message said there was none;
// after a reset it is in the text field, whose text the next keys type.
void tst_Run::focusGoesWhereTheNextStepIs()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, reset);
    QFETCH(QString, afterRun);

    if (pasted) {
        QVERIFY(d->choose("RadioGroup2", 1));
        QVERIFY(d->pasteInto("Edit5", text));
    } else if (!text.isEmpty()) {
        QVERIFY(d->typeInto("Edit1", text));
    }
    QVERIFY(d->run());
    QTRY_COMPARE(QApplication::focusWidget(), d->control(qPrintable(afterRun)));

    auto *resetButton = d->control<QPushButton>("BitBtn1");
    QSignalSpy resets(resetButton, &QPushButton::clicked);
    if (reset == QLatin1String("button")) {
        QVERIFY(d->click(resetButton));
    } else if (reset == QLatin1String("alt")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    } else {
        // A bare letter presses a button only from a focused button.
        resetButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(resetButton, Qt::Key_W);
    }
    QTRY_COMPARE(resets.size(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
    QCOMPARE(d->text("Edit1"), QStringLiteral("BC"));
}

// Enter on the run button runs; a second Enter, on the result field, leaves the result standing.
void tst_Run::secondEnterAfterARunKeepsTheResult()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    QTest::keyClick(d->edit("Edit1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d->control("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACBD"));
    QVERIFY(d->shown("Edit6"));
}

// The window answers nothing while a long text is transposed: the pointer shows the wait cursor
// from the press until the answer is painted, and the normal one after it. The message of an
// empty input comes with the normal pointer.
void tst_Run::longRunShowsTheWaitCursor()
{
    const QCursor *overMessage = nullptr;
    bool asked = false;
    pressOkOnNextMessageBox(d->form.get(), [&](const QMessageBox &) {
        overMessage = QApplication::overrideCursor();
        asked = true;
    });
    QVERIFY(d->click("Button1"));
    QVERIFY(asked);
    QVERIFY(!overMessage);
    QTRY_VERIFY(!QApplication::overrideCursor());

    QVERIFY(d->click("BitBtn1"));
    QVERIFY(d->choose("RadioGroup2", 1));
    QVERIFY(d->pasteInto("Edit5", QString(100'000, u'x')));
    // The pointer as the answer is written into the result field and as the field paints it.
    std::vector<int> duringRun;
    auto *result = d->edit("Edit6");
    const auto note = [&] {
        const QCursor *cursor = QApplication::overrideCursor();
        duringRun.push_back(cursor ? int(cursor->shape()) : -1);
    };
    connect(result, &QLineEdit::textChanged, result, note);
    EventWatch painted(result, QEvent::Paint, note);
    QVERIFY(d->run());
    QTRY_VERIFY(!QApplication::overrideCursor());
    QCOMPARE(d->text("Edit6").size(), 100'000);
    QVERIFY2(duringRun.size() >= 2, "the answer was not painted");
    for (const int shape : duringRun)
        QCOMPARE(shape, int(Qt::WaitCursor));
}

// A second press of the run button's key, made while the run still holds the window, reaches the
// window only after the run, when the result field has the focus where the button was: it is
// dropped there, and the result stays as the run left it. A key pressed after the run is typed as
// ever.
void tst_Run::keysPressedDuringARunAreDropped()
{
    QVERIFY(d->typeInto("Edit1", QStringLiteral("ABCD")));
    auto *button = d->control<QPushButton>("Button1");
    button->setFocus(Qt::TabFocusReason);
    QWindow *window = d->form->windowHandle();
    connect(button, &QPushButton::pressed, button, [window] {
        // Queued as the window system queues what is typed while the window answers nothing.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(
                window, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    });
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), d->control("Edit6"));
    QCoreApplication::processEvents();
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACBD"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(d->text("Edit6"), QStringLiteral("ACBD "));
}

void tst_Run::tableToggleByKeyTakesTheFocus_data()
{
    QTest::addColumn<QString>("from"); // where the focus is when Alt+B comes
    QTest::addColumn<bool>("tablesShown"); // before Alt+B

    QTest::newRow("showing, from the result") << "Edit6" << false;
    QTest::newRow("hiding, from the result") << "Edit6" << true;
    QTest::newRow("hiding, from a row") << "Edit8" << true;
    QTest::newRow("hiding, from the toggle") << "BitBtn3" << true;
}

// Alt+B toggles the tables from wherever the focus is, and the focus comes to the toggle with its
// new caption, where a screen reader says it; a row of the tables it hides keeps no focus.
void tst_Run::tableToggleByKeyTakesTheFocus()
{
    QFETCH(QString, from);
    QFETCH(bool, tablesShown);
    QVERIFY(d->enterView(tablesShown ? QStringLiteral("tables") : QStringLiteral("result")));
    QWidget *start = d->control(qPrintable(from));
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    auto *toggle = d->control<QPushButton>("BitBtn3");
    QTest::keyClick(start, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(d->shown("GroupBox2"), !tablesShown);
    QCOMPARE(toggle->text(),
             tablesShown ? QStringLiteral("&Blocktabellen einblenden")
                         : QStringLiteral("&Blocktabellen ausblenden"));
    QCOMPARE(QApplication::focusWidget(), toggle);
    QCOMPARE(d->text("Edit6"), QStringLiteral("GENHCEIARHHMCIT"));
}

QTEST_MAIN(tst_Run)
#include "tst_run.moc"
