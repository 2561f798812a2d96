// The single-line edit field: its typing filter, its context menu, its length and the characters
// it takes, however they come.
#include "ClipboardText.h"
#include "ControlTest.h"
#include "LoneSurrogates.h"
#include "TEdit.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString units(std::initializer_list<char16_t> list)
{
    return QString(reinterpret_cast<const QChar *>(std::data(list)), qsizetype(list.size()));
}

// A failed comparison of texts shows their UTF-16 units.
QByteArray unitsOf(const QString &text)
{
    QStringList hex;
    for (const QChar unit : text)
        hex << QString::number(unit.unicode(), 16).toUpper();
    return hex.join(QLatin1Char(' ')).toLatin1();
}

#define COMPARE_UNITS(actual, expected) QCOMPARE(unitsOf(actual), unitsOf(expected))

// Offers the bytes on the clipboard in one format, as another program would.
void offer(const QString &format, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The ways a person pastes into a field.
enum class Paste { CtrlV, ShiftInsert, Menu, MiddleButton };

bool paste(TEdit *edit, Paste how)
{
    switch (how) {
    case Paste::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Paste::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Paste::MiddleButton:
        QTest::mouseClick(edit, Qt::MiddleButton, {},
                          QPoint(edit->width() - 5, edit->height() / 2));
        return true;
    case Paste::Menu:
        break;
    }
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
        return false;
    auto *item = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    if (!item)
        return false;
    item->trigger();
    menu->close();
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
}

} // namespace

Q_DECLARE_METATYPE(Paste)

class tst_TEdit : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void editReportsTypedCharacters_data();
    void editReportsTypedCharacters();
    void editDiscardsWhatTheHandlerDiscards();
    void editTypesReplacedCharacters();
    void editLeavesTextThatIsNotTypedUnfiltered();
    void editKeysThatTypeNothingWorkPastTheFilter();
    void editMenuNamesOnlyKeysThatWork_data();
    void editMenuNamesOnlyKeysThatWork();
    void editFiltersInputMethodCommits();
    void editHasNoLengthLimit();
    void editShapesTextThatNeedsIt_data();
    void editShapesTextThatNeedsIt();
    void loneSurrogatesAreReplaced_data();
    void loneSurrogatesAreReplaced();
    void clipboardTextKeepsEveryCharacter_data();
    void clipboardTextKeepsEveryCharacter();
    void editPastesEveryCharacter_data();
    void editPastesEveryCharacter();
    void editReplacesLoneSurrogatesWhereverTextEnters_data();
    void editReplacesLoneSurrogatesWhereverTextEnters();
    void editPastesAnotherProgramsText_data();
    void editPastesAnotherProgramsText();

private:
    // A field in the shown window, with the focus.
    TEdit *shownEdit();
};

// Each row gives a key press as the field receives it, and the code the handler must see. Text and
// key are separate columns because they need not agree: Ctrl+Backspace carries no text yet reports
// 127, while Ctrl+1 carries "1" and must report nothing.
void tst_TEdit::editReportsTypedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // The code the handler sees, or -1 when the key must not reach it.
    QTest::addColumn<int>("code");

    // A default-constructed flag set is empty, which means no modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << int('a');
    QTest::newRow("shift a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A"
                             << int('A');
    QTest::newRow("1") << int(Qt::Key_1) << none << "1" << int('1');
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << int(' ');
    QTest::newRow("ä") << int(Qt::Key_Adiaeresis) << none << "ä" << 0xE4;
    QTest::newRow("ß") << int(Qt::Key_ssharp) << none << "ß" << 0xDF;
    // Outside the 16-bit range: the QString holds two UTF-16 units, but the handler must be called
    // once with the whole code point, not once per surrogate.
    QTest::newRow("emoji") << int(Qt::Key_unknown) << none << "😀" << 0x1F600;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("ctrl backspace")
        << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << 127;
    QTest::newRow("enter") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r" << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    // Ctrl with a letter arrives with the plain letter as its text from some sources and with
    // the control character from others: the code must come from the key.
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    // The expected code is the letter's place in the alphabet: A gives 1, C gives 3, V gives 22.
    QTest::newRow("ctrl a") << int(Qt::Key_A) << ctrl << "a" << 1;
    QTest::newRow("ctrl c") << int(Qt::Key_C) << ctrl << "c" << 3;
    QTest::newRow("ctrl v as letter") << int(Qt::Key_V) << ctrl << "v" << 22;
    QTest::newRow("ctrl v as control") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("ctrl x") << int(Qt::Key_X) << ctrl << "x" << 24;
    QTest::newRow("ctrl z") << int(Qt::Key_Z) << ctrl << "z" << 26;
    // The clipboard keys that type no character are the field's own, as in any edit field.
    QTest::newRow("shift insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "" << -1;
    QTest::newRow("ctrl insert") << int(Qt::Key_Insert) << ctrl << "" << -1;
    QTest::newRow("shift delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "" << -1;
    // Text on the event is not enough to count as typing: this row and the Alt+W row both carry a
    // character and must still stay away from the handler.
    QTest::newRow("ctrl 1") << int(Qt::Key_1) << ctrl << "1" << -1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "" << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                           << -1;
    QTest::newRow("alt w") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::AltModifier) << "w" << -1;
}

// Sends only the press, with the row's own text, and records each code without changing it.
// Comparing the whole list also catches a code that is reported twice.
void tst_TEdit::editReportsTypedCharacters()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);

    auto *edit = new TEdit(m_window.get());
    QList<char32_t> seen;
    connect(edit, &TEdit::keyPress, edit, [&](char32_t &typed) { seen << typed; });
    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key(key), text, modifiers);

    // On failure the message shows the first code seen; value(0) falls back to 0 on an empty list,
    // where indexing would be invalid.
    if (code < 0)
        QVERIFY2(seen.isEmpty(), qPrintable(QString::number(seen.value(0))));
    else
        QCOMPARE(seen, QList<char32_t> {char32_t(code)});
}

void tst_TEdit::editDiscardsWhatTheHandlerDiscards()
{
    auto *edit = new TEdit(m_window.get());
    edit->setText(QStringLiteral("kept"));
    // With everything selected, a key that slipped past the filter would show: a letter or Ctrl+V
    // would replace the text, Backspace or Ctrl+X would empty it, and Ctrl+C or Ctrl+X would
    // overwrite the clipboard.
    edit->selectAll();
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));

    QTest::keyClicks(edit, QStringLiteral("abc 1"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit->text(), QStringLiteral("kept"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard"));

    // Keys that type nothing still work.
    QTest::keyClick(edit, Qt::Key_End);
    // End drops the selection and puts the cursor after "kept", Left moves it before the "t", and
    // Delete removes that letter.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("kep"));
}

// The field must type what the handler leaves in the reference. "abx" becomes "ABä"; Ctrl+V
// arrives as 22 and types "!" instead of pasting; Backspace, passed on unchanged as 8, removes
// that "!"; z is typed as "Z".
void tst_TEdit::editTypesReplacedCharacters()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) {
        // Tested before the a to z range, which would otherwise turn x into X.
        if (typed == U'x')
            typed = U'ä';
        else if (typed == 22)
            typed = U'!';
        else if (typed >= U'a' && typed <= U'z')
            typed -= U'a' - U'A';
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));

    QTest::keyClicks(edit, QStringLiteral("abx"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Z);
    QCOMPARE(edit->text(), QStringLiteral("ABäZ"));
}

// Pasting from the menu is not typing, so even a handler that drops every code must leave the
// pasted text whole.
void tst_TEdit::editLeavesTextThatIsNotTypedUnfiltered()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));

    // The caller owns the returned menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
    // Matches by shortcut or by label, so the item is found even if its action has no shortcut
    // set.
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->shortcut() == QKeySequence(QKeySequence::Paste)
            || action->text().startsWith(QLatin1String("&Paste"));
    });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    QCOMPARE(edit->text(), QStringLiteral("abc 1"));
}

// Shift+Insert, Ctrl+Insert and Shift+Delete type no character: a filter that discards every
// keystroke leaves them pasting, copying and cutting, and the context menu names them for it.
void tst_TEdit::editKeysThatTypeNothingWorkPastTheFilter()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));

    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc 1"));
    // Selects "abc" for the copy; the later selection of two characters from position 3 is " 1",
    // which the cut moves to the clipboard.
    edit->setSelection(0, 3);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    edit->setSelection(3, 2);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 1"));
}

void tst_TEdit::editMenuNamesOnlyKeysThatWork_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("item");
    // False only lifts the duty to name a key; a key that is named all the same still has to work.
    QTest::addColumn<bool>("named"); // whether a key must be named

    // A field whose filter takes every typed character takes the control characters too: the
    // keys that type none still cut, copy and paste there.
    const struct
    {
        const char *item;
        bool namedWhenFiltered;
    } items[] = {
        {"edit-undo", false}, {"edit-redo", false}, {"edit-cut", true},
        {"edit-copy", true},  {"edit-paste", true}, {"select-all", false},
    };
    for (const auto &item : items) {
        QTest::addRow("filtered %s", item.item) << true << item.item << item.namedWhenFiltered;
        QTest::addRow("unfiltered %s", item.item) << false << item.item << true;
    }
}

// Every key the context menu names beside an item does what the item does, in that field, on the
// key bindings of the desktop the test runs on.
void tst_TEdit::editMenuNamesOnlyKeysThatWork()
{
    QFETCH(bool, filtered);
    QFETCH(QString, item);
    QFETCH(bool, named);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto *edit = new TEdit(m_window.get());
    edit->setGeometry(10, 10, 200, 30);
    edit->show();
    edit->setFocus();
    if (filtered)
        connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });

    // Asks for the menu as the keyboard would, through the field's own event handling, so the menu
    // tested is the one a user gets.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    // The popup may appear only after the event has returned, so wait for it; the assignment
    // inside the condition keeps the menu once found.
    QVERIFY(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    const auto *action = menu->findChild<QAction *>(item);
    QVERIFY(action);
    // The key follows a tab in the item's text: "Cu&t\tCtrl+X" yields "Ctrl+X", and a text without
    // a tab yields an empty name. Read it before closing, since the action may go away with the
    // menu.
    const QString name = action->text().section(QLatin1Char('\t'), 1);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY2(!named || !name.isEmpty(), qPrintable(action->text()));
    if (name.isEmpty())
        return;
    // Parsed as native text, the form in which keys are shown to the user. It must be a single
    // combination, because press sends only one.
    const QKeySequence keys = QKeySequence::fromString(name, QKeySequence::NativeText);
    QCOMPARE(keys.count(), 1);
    // A key that a PC keyboard has: no Sun keys.
    QVERIFY2(keys[0].key() < Qt::Key_F13 || keys[0].key() > Qt::Key_F35, qPrintable(name));
    const auto press = [&] {
        QTest::keyClick(edit, keys[0].key(), keys[0].keyboardModifiers());
    };

    QClipboard *clipboard = QGuiApplication::clipboard();
    // Differs from the field's text, so a paste and a copy leave results that can't be confused.
    clipboard->setText(QStringLiteral("xyz"));
    edit->setText(QStringLiteral("abc"));
    if (item == QLatin1String("edit-undo")) {
        // Gives undo a step to take back: "abc" becomes "abcd", and the key must restore "abc".
        edit->insert(QStringLiteral("d"));
        press();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    } else if (item == QLatin1String("edit-redo")) {
        edit->insert(QStringLiteral("d"));
        edit->undo();
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcd"));
    } else if (item == QLatin1String("edit-cut")) {
        // Selects "bc", two characters from position 1, so a cut leaves "a".
        edit->setSelection(1, 2);
        press();
        QCOMPARE(edit->text(), QStringLiteral("a"));
        QCOMPARE(clipboard->text(), QStringLiteral("bc"));
    } else if (item == QLatin1String("edit-copy")) {
        edit->setSelection(1, 2);
        press();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QCOMPARE(clipboard->text(), QStringLiteral("bc"));
    } else if (item == QLatin1String("edit-paste")) {
        // Moves the cursor to the end without selecting, so the paste appends instead of
        // replacing.
        edit->end(false);
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcxyz"));
    } else {
        // The remaining item is select-all. Clearing the selection first proves that the key made
        // it.
        edit->deselect();
        press();
        QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
    }
}

// Text committed by an input method passes the handler character by character, though it arrives
// in one event: "a1b" loses its "1", and a and b drop by 32 to A and B.
void tst_TEdit::editFiltersInputMethodCommits()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit,
            [](char32_t &typed) { typed = typed == U'1' ? 0 : typed - (U'a' - U'A'); });
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("a1b"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), QStringLiteral("AB"));
}

// QLineEdit stops at 32767 characters by default, so a million checks that neither setText nor
// typing is cut short.
void tst_TEdit::editHasNoLengthLimit()
{
    auto *edit = new TEdit(m_window.get());
    const QString million(1'000'000, u'x');
    edit->setText(million);
    QCOMPARE(edit->text().size(), million.size());
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->text().size(), million.size() + 1);
}

void tst_TEdit::editShapesTextThatNeedsIt_data()
{
    QTest::addColumn<QString>("before"); // the field's text before
    QTest::addColumn<QString>("text"); // and after
    QTest::addColumn<bool>("fontAfter"); // whether a font is set on the field after the text

    const QString arabic = QStringLiteral("مرحبا بالعالم");
    const QString decomposed = QStringLiteral("Mu\u0308ller Gru\u0308n");
    QTest::newRow("Arabic") << QString() << arabic << false;
    QTest::newRow("Arabic after Latin") << QStringLiteral("GENHC") << arabic << false;
    QTest::newRow("Arabic, then a font") << QString() << arabic << true;
    QTest::newRow("combining marks after Latin") << QStringLiteral("GENHC") << decomposed << false;
}

// Joined letters and marks over their letters are drawn as a plain line edit draws them, though
// the field lays out a text that needs no shaping without it: whatever text it had before, and
// whatever font it gets. The fields are compared without their frames, which are the style's:
// Windows' visual style draws a frame into a picture (as grab() does) through a buffer it shares
// with every part it draws and, once it has found the frame opaque, no longer clears; what Wine
// 10's theme leaves undrawn of the frame keeps what was drawn there before, so that two grabs of
// one plain field differ.
void tst_TEdit::editShapesTextThatNeedsIt()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(bool, fontAfter);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    QFont later = font;
    later.setPixelSize(17);
    auto *plain = new QLineEdit(m_window.get());
    auto *edit = new TEdit(m_window.get());
    for (QLineEdit *field : {plain, static_cast<QLineEdit *>(edit)}) {
        field->setFocusPolicy(Qt::NoFocus);
        field->setFrame(false);
        field->resize(300, 30);
        field->setFont(font);
        field->setText(before);
        field->setText(text);
        if (fontAfter)
            field->setFont(later);
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(edit->grab().toImage(), plain->grab().toImage());
}

TEdit *tst_TEdit::shownEdit()
{
    auto *edit = new TEdit(m_window.get());
    edit->setGeometry(10, 10, 200, 30);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    edit->setFocus();
    return edit;
}

void tst_TEdit::loneSurrogatesAreReplaced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("pairs") << units({0xD83D, 0xDE00, u'a', 0xDBFF, 0xDFFF})
                           << units({0xD83D, 0xDE00, u'a', 0xDBFF, 0xDFFF});
    QTest::newRow("high, low, apart")
        << units({0xD800, u'a', 0xDC00, u'b'}) << units({0xFFFD, u'a', 0xFFFD, u'b'});
    QTest::newRow("high at the end") << units({u'a', 0xD83D}) << units({u'a', 0xFFFD});
    QTest::newRow("low at the start") << units({0xDE00, u'a'}) << units({0xFFFD, u'a'});
    QTest::newRow("low before high") << units({0xDE00, 0xD83D}) << units({0xFFFD, 0xFFFD});
    QTest::newRow("two highs, then a low")
        << units({0xD83D, 0xD83D, 0xDE00}) << units({0xFFFD, 0xD83D, 0xDE00});
    QTest::newRow("a pair, then a low")
        << units({0xD83D, 0xDE00, 0xDE00}) << units({0xD83D, 0xDE00, 0xFFFD});
    QTest::newRow("lone among feffs")
        << units({0xFEFF, 0xDC00, 0xFEFF}) << units({0xFEFF, 0xFFFD, 0xFEFF});
}

// Each lone surrogate becomes U+FFFD, a pair stays; a text without a lone one is not copied.
void tst_TEdit::loneSurrogatesAreReplaced()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString replaced = withLoneSurrogatesReplaced(text);
    COMPARE_UNITS(replaced, expected);
    if (text == expected)
        QVERIFY(replaced.constData() == text.constData());
}

void tst_TEdit::clipboardTextKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const QByteArray feffAbcd("\xEF\xBB\xBF"
                              "ABCD");
    for (const char *format : {"text/plain;charset=utf-8", "text/plain"}) {
        QTest::addRow("%s leading feff", format)
            << format << feffAbcd << QStringLiteral("\uFEFFABCD");
        QTest::addRow("%s feff alone", format)
            << format << QByteArray("\xEF\xBB\xBF") << QStringLiteral("\uFEFF");
        QTest::addRow("%s two feffs", format) << format
                                              << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                            "A")
                                              << QStringLiteral("\uFEFF\uFEFFA");
        QTest::addRow("%s feff within", format) << format
                                                << QByteArray("A\xEF\xBB\xBF"
                                                              "B")
                                                << QStringLiteral("A\uFEFFB");
        QTest::addRow("%s umlauts and emoji", format)
            << format << QStringLiteral("äß😀").toUtf8() << QStringLiteral("äß😀");
    }
    // Neither HTML nor anything else that is no plain text.
    QTest::newRow("html only") << "text/html" << QByteArray("<b>A</b>") << QString();
    QTest::newRow("no text") << "image/png" << QByteArray("\x89PNG") << QString();
}

void tst_TEdit::clipboardTextKeepsEveryCharacter()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    offer(format, bytes);
    COMPARE_UNITS(clipboardText(QClipboard::Clipboard), expected);
}

void tst_TEdit::editPastesEveryCharacter_data()
{
    QTest::addColumn<Paste>("how");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("longText");

    const struct
    {
        const char *name;
        Paste how;
    } ways[] = {
        {"ctrl+v", Paste::CtrlV},
        {"shift+insert", Paste::ShiftInsert},
        {"menu", Paste::Menu},
        {"middle button", Paste::MiddleButton},
    };
    for (const auto &way : ways) {
        // A typing filter takes Ctrl+V, which types a control character; the other ways are no
        // typing.
        for (const bool filtered : {false, true}) {
            if (filtered && way.how == Paste::CtrlV)
                continue;
            const char *filter = filtered ? "filtered" : "unfiltered";
            for (const bool longText : {false, true}) {
                const char *length = longText ? ", long" : "";
                QTest::addRow("%s %s leading feff%s", way.name, filter, length)
                    << way.how << filtered << QStringLiteral("\uFEFFABCD")
                    << QStringLiteral("x\uFEFFABCD") << longText;
                QTest::addRow("%s %s lone surrogates%s", way.name, filter, length)
                    << way.how << filtered << units({0xD800, u'a', 0xDC00, u'b'})
                    << units({u'x', 0xFFFD, u'a', 0xFFFD, u'b'}) << longText;
            }
        }
    }
}

// Every way of pasting takes the whole text, a leading U+FEFF too, as the UTF-8 that another
// program offers; and lone surrogates, which the program's own clipboard can hold, as U+FFFD.
// A field with a typing filter pastes alike: pasting is no typing.
void tst_TEdit::editPastesEveryCharacter()
{
    QFETCH(Paste, how);
    QFETCH(bool, filtered);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, longText);

    // A text too long for the line edit, which the field holds itself, before the field's own.
    const QString before = longText ? QString(TEdit::LongText, u'z') : QString();
    expected.prepend(before);
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode
        = how == Paste::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        QSKIP("No selection to paste by the middle button here");
    TEdit *edit = shownEdit();
    QVERIFY(edit);
    if (filtered)
        connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    edit->setText(before + QStringLiteral("x"));
    edit->end(false);

    auto *data = new QMimeData;
    if (text.startsWith(QChar(0xFEFF)))
        data->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    else
        data->setText(text);
    clipboard->setMimeData(data, mode);
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    QVERIFY(paste(edit, how));
    COMPARE_UNITS(edit->text(), expected);
    QCOMPARE(changes.size(), 1);
    COMPARE_UNITS(changes.constFirst().constFirst().toString(), expected);
}

void tst_TEdit::editReplacesLoneSurrogatesWhereverTextEnters_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("longText");
    for (const char *way : {"setText", "insert", "input method", "accessible setText",
                            "accessible insertText", "accessible replaceText", "drop"}) {
        QTest::newRow(way) << QString::fromLatin1(way) << false;
        QTest::addRow("%s, long", way) << QString::fromLatin1(way) << true;
    }
}

// A lone surrogate becomes U+FFFD as it enters the field, whichever way it comes: the field's
// text, and each text it tells of, holds none.
void tst_TEdit::editReplacesLoneSurrogatesWhereverTextEnters()
{
    QFETCH(QString, way);
    QFETCH(bool, longText);

    TEdit *edit = shownEdit();
    QVERIFY(edit);
    // A text too long for the line edit, which the field holds itself, before the field's own.
    const QString start = (longText ? QString(TEdit::LongText, u'z') : QString()) + u'x';
    edit->setText(start);
    edit->end(false);
    const QString entered = units({0xD800, u'a', 0xDC00, u'b', 0xD83D, 0xDE00});
    const QString expected
        = start.chopped(1) + units({u'x', 0xFFFD, u'a', 0xFFFD, u'b', 0xD83D, 0xDE00});
    const int after = int(start.size());
    QSignalSpy changes(edit, &QLineEdit::textChanged);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible);
    if (way == QLatin1String("setText")) {
        edit->setText(start + entered);
    } else if (way == QLatin1String("insert")) {
        edit->insert(entered);
    } else if (way == QLatin1String("input method")) {
        QInputMethodEvent commit;
        commit.setCommitString(entered);
        QApplication::sendEvent(edit, &commit);
    } else if (way == QLatin1String("accessible setText")) {
        accessible->setText(QAccessible::Value, start + entered);
    } else if (way == QLatin1String("accessible insertText")) {
        QVERIFY(accessible->editableTextInterface());
        accessible->editableTextInterface()->insertText(after, entered);
    } else if (way == QLatin1String("accessible replaceText")) {
        QVERIFY(accessible->editableTextInterface());
        accessible->editableTextInterface()->replaceText(after, after, entered);
    } else {
        QMimeData data;
        data.setText(entered);
        const QPoint at(edit->width() - 5, edit->height() / 2);
        // A drop reaches the field that took the drag as it entered.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    }
    COMPARE_UNITS(edit->text(), expected);
    QVERIFY(!changes.isEmpty());
    for (const QList<QVariant> &change : std::as_const(changes))
        COMPARE_UNITS(change.constFirst().toString(), expected);
}

void tst_TEdit::editPastesAnotherProgramsText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Paste>("how");
    QTest::addColumn<QString>("expected");

#ifdef Q_OS_WIN
    // Windows' own text is UTF-16, which may hold a lone surrogate.
    for (const auto &[name, how] : {std::pair {"ctrl+v", Paste::CtrlV}, {"menu", Paste::Menu}}) {
        const QString feff = QStringLiteral("\uFEFFABCD");
        const QString lone = units({0xD800, u'a', 0xDC00, u'b'});
        QTest::addRow("CF_UNICODETEXT %s leading feff", name)
            << "CF_UNICODETEXT"
            << QByteArray(reinterpret_cast<const char *>(feff.utf16()), feff.size() * 2) << how
            << feff;
        QTest::addRow("CF_UNICODETEXT %s lone surrogates", name)
            << "CF_UNICODETEXT"
            << QByteArray(reinterpret_cast<const char *>(lone.utf16()), lone.size() * 2) << how
            << units({0xFFFD, u'a', 0xFFFD, u'b'});
    }
#else
    // One target alone, and the two a Qt program offers its text in.
    for (const char *target :
         {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "UTF8_STRING,text/plain"}) {
        for (const auto &[name, how] :
             {std::pair {"ctrl+v", Paste::CtrlV}, {"middle button", Paste::MiddleButton}}) {
            QTest::addRow("%s %s leading feff", target, name)
                << target
                << QByteArray("\xEF\xBB\xBF"
                              "ABCD")
                << how << QStringLiteral("\uFEFFABCD");
            QTest::addRow("%s %s feff alone", target, name)
                << target << QByteArray("\xEF\xBB\xBF") << how << QStringLiteral("\uFEFF");
        }
    }
#endif
}

// Another program's text arrives whole: on X11 in the targets a program offers UTF-8 text in,
// from the clipboard and the selection; on Windows as its UTF-16 text.
void tst_TEdit::editPastesAnotherProgramsText()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    QFETCH(Paste, how);
    QFETCH(QString, expected);

    TEdit *edit = shownEdit();
    QVERIFY(edit);
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("Not on Windows' own clipboard");
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(bytes.size() + 2));
    QVERIFY(memory);
    auto *units = static_cast<char *>(GlobalLock(memory));
    std::copy(bytes.cbegin(), bytes.cend(), units);
    units[bytes.size()] = units[bytes.size() + 1] = 0;
    GlobalUnlock(memory);
    QVERIFY(OpenClipboard(nullptr));
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    QVERIFY(set);
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());
    QVERIFY(paste(edit, how));
    COMPARE_UNITS(edit->text(), expected);
#else
    const QString owner = qEnvironmentVariable("GARTENZAUN_CLIPBOARD_OWNER");
    if (QGuiApplication::platformName() != QLatin1String("xcb") || owner.isEmpty())
        QSKIP("Needs X11 and another program to own the clipboard (GARTENZAUN_CLIPBOARD_OWNER)");
    QProcess holder;
    holder.start(owner, {target, QString::fromLatin1(bytes.toHex())});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("ready\n"));
    QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard()
                && !QGuiApplication::clipboard()->ownsSelection());
    QVERIFY(paste(edit, how));
    COMPARE_UNITS(edit->text(), expected);
    holder.kill();
    holder.waitForFinished();
#endif
}

// The moc output is included below because the Q_OBJECT class is defined in this source file; it
// must come after the class.
QTEST_MAIN(tst_TEdit)
#include "tst_tedit.moc"
