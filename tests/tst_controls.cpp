// The control kinds the window is built from, each on a small window of its own.
#ifdef _WIN32
// Its MessageBox macro must not rename the application's own message box.
#include <windows.h>
#endif
#include "Application.h"
#include "MessageBoxes.h"
#include "Mnemonics.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TRadioGroup.h"
#include "TUpDown.h"
#include "WindowTest.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The tests index this list by item number, so they rely on the group creating its buttons in the
// order of its items.
QList<QRadioButton *> items(const TRadioGroup *group)
{
    return group->findChildren<QRadioButton *>();
}

} // namespace

class tst_Controls : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls this before it constructs the application object, which is the time for
    // settings that the application reads at its start.
    static void initMain() { useWidgetTestDefaults(); }

private Q_SLOTS:
    void init();
    void cleanup();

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

    void radioGroupReportsChangesOnly();
    void radioGroupFollowsArrowKeys();
    void radioGroupSpreadsItemsEvenly();

    void upDownMovesThenReports_data();
    void upDownMovesThenReports();
    void upDownSetPositionKeepsWithinRangeAndReportsNothing();
    void upDownArrowsShareItsArea();
    void upDownTakesArrowKeys();
    void upDownArrowsHaveSpokenNames();

    void bitBtnKinds_data();
    void bitBtnKinds();
    void bitBtnCloseKindClosesItsWindow();
    void bitBtnKeepsACaptionOfItsOwn();

    void labelWidensToItsText();

    void messageBoxHasTextTitleAndOneOkButton();
    void messageBoxBelongsToTheShownWindow_data();
    void messageBoxBelongsToTheShownWindow();
    void topMostsAreLoweredAroundTheBox();

    void bareMnemonicPressesFromAFocusedButton();

private:
    // Parent of the controls under test. Those made with new are deleted along with it; those on a
    // test's stack die first and take themselves off its list of children.
    std::unique_ptr<QWidget> m_window;
};

// Runs before each test function and, where there is data, before each row, so no row sees the
// controls or the window state of the one before.
void tst_Controls::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 300);
    // The clipboard belongs to the application and outlives the window. Without this, text copied
    // by an earlier test could make a later one pass.
    QGuiApplication::clipboard()->clear();
}

// Also runs after a failed check, which returns from the test function early. The window therefore
// goes away here and not at the end of each test.
void tst_Controls::cleanup()
{
    m_window.reset();
}

void tst_Controls::editReportsTypedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // The code the handler sees, or -1 when the key must not reach it.
    QTest::addColumn<int>("code");

    const Qt::KeyboardModifiers none;
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << int('a');
    QTest::newRow("shift a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A"
                             << int('A');
    QTest::newRow("1") << int(Qt::Key_1) << none << "1" << int('1');
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << int(' ');
    QTest::newRow("ä") << int(Qt::Key_Adiaeresis) << none << "ä" << 0xE4;
    QTest::newRow("ß") << int(Qt::Key_ssharp) << none << "ß" << 0xDF;
    // Two UTF-16 units in the key's text, but the handler must be called once with the whole code
    // point, not once for each surrogate.
    QTest::newRow("emoji") << int(Qt::Key_unknown) << none << "😀" << 0x1F600;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    // This key brings no text at all, yet the handler must see 127, so the code cannot be taken
    // from the text alone.
    QTest::newRow("ctrl backspace")
        << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << 127;
    QTest::newRow("enter") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r" << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    // Ctrl with a letter arrives with the plain letter as its text from some sources and with
    // the control character from others: the code must come from the key.
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    // A control code is the letter's place in the alphabet: A is 1, C is 3, and V is 0x56 - 0x40 =
    // 22.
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
    // The text is "1" here, but Ctrl with a digit has no control code, so neither the digit nor
    // anything else may be reported.
    QTest::newRow("ctrl 1") << int(Qt::Key_1) << ctrl << "1" << -1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "" << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                           << -1;
    // Alt with a letter is a mnemonic, not typing, even though the event carries the letter as its
    // text.
    QTest::newRow("alt w") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::AltModifier) << "w" << -1;
}

void tst_Controls::editReportsTypedCharacters()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);

    auto *edit = new TEdit(m_window.get());
    QList<char32_t> seen;
    // The handler gets the character by reference and may change it. This one just records it, so
    // the list holds the codes exactly as the field reports them.
    connect(edit, &TEdit::keyPress, edit, [&](char32_t &typed) { seen << typed; });
    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key(key), text, modifiers);

    // A negative code stands for "not reported". In the failure message, value(0) gives 0 for an
    // empty list, where indexing would be out of range.
    if (code < 0)
        QVERIFY2(seen.isEmpty(), qPrintable(QString::number(seen.value(0))));
    else
        QCOMPARE(seen, QList<char32_t> {char32_t(code)});
}

void tst_Controls::editDiscardsWhatTheHandlerDiscards()
{
    auto *edit = new TEdit(m_window.get());
    edit->setText(QStringLiteral("kept"));
    // With everything selected, a single character that slipped through would replace the whole
    // text, and so would a paste; Backspace or a cut would empty it.
    edit->selectAll();
    // Setting the character to 0 is how a handler discards a keystroke.
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));

    // Printable characters first, then the keys that report control characters: 8 for Backspace, 3
    // for Ctrl+C, 24 for Ctrl+X and 22 for Ctrl+V. If copy or cut got through, the clipboard would
    // hold "kept".
    QTest::keyClicks(edit, QStringLiteral("abc 1"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit->text(), QStringLiteral("kept"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard"));

    // Keys that type nothing still work.
    QTest::keyClick(edit, Qt::Key_End);
    // End has dropped the selection and put the cursor behind the "t". One step left, then Delete,
    // removes that "t" and leaves "kep".
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("kep"));
}

void tst_Controls::editTypesReplacedCharacters()
{
    auto *edit = new TEdit(m_window.get());
    // The order of the cases matters: "x" also lies between "a" and "z" and would become "X" if
    // the range were tested first. Code 22 is Ctrl+V, which here types "!" instead of pasting.
    // Other letters move up by 'a' - 'A' = 32.
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) {
        if (typed == U'x')
            typed = U'ä';
        else if (typed == 22)
            typed = U'!';
        else if (typed >= U'a' && typed <= U'z')
            typed -= U'a' - U'A';
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));

    // Step by step: "abx" becomes "ABä", Ctrl+V makes it "ABä!", Backspace passes the handler
    // unchanged as 8 and removes the "!", and "z" adds "Z".
    QTest::keyClicks(edit, QStringLiteral("abx"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Z);
    QCOMPARE(edit->text(), QStringLiteral("ABäZ"));
}

void tst_Controls::editLeavesTextThatIsNotTypedUnfiltered()
{
    auto *edit = new TEdit(m_window.get());
    // Since this handler discards whatever it is given, pasted text can arrive whole only if the
    // menu's paste does not pass through it.
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));

    // The caller owns the menu that this returns.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
    // Searches by shortcut or by caption, because an action may lack the shortcut and a caption
    // may carry a key after a tab, hence startsWith.
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->shortcut() == QKeySequence(QKeySequence::Paste)
            || action->text().startsWith(QLatin1String("&Paste"));
    });
    // Must come before the iterator is dereferenced: the end iterator points to no action.
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    QCOMPARE(edit->text(), QStringLiteral("abc 1"));
}

// Shift+Insert, Ctrl+Insert and Shift+Delete type no character: a filter that discards every
// keystroke leaves them pasting, copying and cutting, and the context menu names them for it.
void tst_Controls::editKeysThatTypeNothingWorkPastTheFilter()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    // The text has a letter part and a rest, so that copy and cut below can each take a different
    // piece and leave a different clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));

    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc 1"));
    // Characters 0 to 2 are "abc". Copying must leave the field as it is, since the next selection
    // counts on all five characters still being there.
    edit->setSelection(0, 3);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    // Two characters from position 3 are " 1". The cut must both remove them from the field and
    // replace the "abc" that the copy put on the clipboard.
    edit->setSelection(3, 2);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 1"));
}

// Makes two rows for each menu item, one with a discarding handler and one without. The item
// strings are the object names by which the test finds the actions in the menu.
void tst_Controls::editMenuNamesOnlyKeysThatWork_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("item");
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
    // The struct's flag counts only for the filtered rows. Without a handler, every item in the
    // table must name a key.
    for (const auto &item : items) {
        QTest::addRow("filtered %s", item.item) << true << item.item << item.namedWhenFiltered;
        QTest::addRow("unfiltered %s", item.item) << false << item.item << true;
    }
}

// Every key the context menu names beside an item does what the item does, in that field, on the
// key bindings of the desktop the test runs on.
void tst_Controls::editMenuNamesOnlyKeysThatWork()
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

    // Opens the menu the way the menu key does, by an event sent to the field, so that the test
    // reads the menu a user would see.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    // The condition also stores its result: once a popup menu is active, the pointer is set and
    // the wait ends. If none appears, the check fails before the pointer is used.
    QVERIFY(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    const auto *action = menu->findChild<QAction *>(item);
    QVERIFY(action);
    // Qt menus show what follows a tab as the key beside the caption, so "Copy\tCtrl+C" gives
    // "Ctrl+C". Without a tab the result is empty.
    const QString name = action->text().section(QLatin1Char('\t'), 1);
    menu->close();
    // The popup has to be gone before a key is sent, so that the key meets the field in its normal
    // state.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY2(!named || !name.isEmpty(), qPrintable(action->text()));
    // Reached with an empty name only where the row does not demand one. An item that names no key
    // promises nothing that could be tested.
    if (name.isEmpty())
        return;
    // The name comes from the screen, so it is parsed in the platform's own notation and not in
    // the portable one.
    const QKeySequence keys = QKeySequence::fromString(name, QKeySequence::NativeText);
    // The helper below sends one key with its modifiers, so a sequence of several strokes could
    // not be replayed.
    QCOMPARE(keys.count(), 1);
    // A key that a PC keyboard has: no Sun keys.
    QVERIFY2(keys[0].key() < Qt::Key_F13 || keys[0].key() > Qt::Key_F35, qPrintable(name));
    const auto press = [&] {
        QTest::keyClick(edit, keys[0].key(), keys[0].keyboardModifiers());
    };

    QClipboard *clipboard = QGuiApplication::clipboard();
    // Field and clipboard start with different texts, so each branch below can tell which of them
    // the key has changed. Setting the field's text also clears its undo history.
    clipboard->setText(QStringLiteral("xyz"));
    edit->setText(QStringLiteral("abc"));
    if (item == QLatin1String("edit-undo")) {
        // Gives the field a single step to undo, from "abcd" back to "abc".
        edit->insert(QStringLiteral("d"));
        press();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    } else if (item == QLatin1String("edit-redo")) {
        edit->insert(QStringLiteral("d"));
        // Redo needs something that was undone. This leaves "abc", so "abcd" can come back only
        // through the key.
        edit->undo();
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcd"));
    } else if (item == QLatin1String("edit-cut")) {
        // Two characters from position 1 are "bc": cutting leaves "a" in the field and puts "bc"
        // in place of "xyz" on the clipboard.
        edit->setSelection(1, 2);
        press();
        QCOMPARE(edit->text(), QStringLiteral("a"));
        QCOMPARE(clipboard->text(), QStringLiteral("bc"));
    } else if (item == QLatin1String("edit-copy")) {
        // The same selection as for the cut, but the field must still read "abc" afterwards.
        edit->setSelection(1, 2);
        press();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QCOMPARE(clipboard->text(), QStringLiteral("bc"));
    } else if (item == QLatin1String("edit-paste")) {
        // Moves the cursor to the end without selecting, so the paste is appended and replaces
        // nothing.
        edit->end(false);
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcxyz"));
    } else {
        // The remaining case is select-all. Clearing the selection first makes sure that the key,
        // and not an earlier step, selected the text.
        edit->deselect();
        press();
        QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
    }
}

void tst_Controls::editFiltersInputMethodCommits()
{
    auto *edit = new TEdit(m_window.get());
    // Discards the digit and turns the other characters, which are small letters here, into
    // capitals by taking off 32.
    connect(edit, &TEdit::keyPress, edit,
            [](char32_t &typed) { typed = typed == U'1' ? 0 : typed - (U'a' - U'A'); });
    QInputMethodEvent commit;
    // An input method delivers several characters in one event, without key presses. Each must
    // pass the handler alone: "a" becomes "A", "1" is dropped, "b" becomes "B".
    commit.setCommitString(QStringLiteral("a1b"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), QStringLiteral("AB"));
}

void tst_Controls::editHasNoLengthLimit()
{
    auto *edit = new TEdit(m_window.get());
    // Far more than 32767 characters, the default limit of Qt's line edit, beyond which text would
    // be cut off.
    const QString million(1'000'000, u'x');
    edit->setText(million);
    QCOMPARE(edit->text().size(), million.size());
    // The cursor goes to the end so that the key adds a character there. Typing is tested as well
    // as setting because a length limit would stop both.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->text().size(), million.size() + 1);
}

void tst_Controls::radioGroupReportsChangesOnly()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 10, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    QCOMPARE(group->itemIndex(), -1);
    // Done before the handler is connected, so this change from -1 to 0 is not among the reported
    // ones.
    group->setItemIndex(0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QList<int> reported;
    connect(group, &TRadioGroup::itemIndexChanged, group, [&](int index) {
        // The index already holds the new value when the change is told.
        QCOMPARE(group->itemIndex(), index);
        reported << index;
    });

    // The first click moves the index from 0 to 2 and is reported; the second finds it at 2
    // already and is not. The same holds for the two calls with 1.
    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    QTest::mouseClick(items(group)[2], Qt::LeftButton);
    group->setItemIndex(1);
    group->setItemIndex(1);
    // Both values lie outside the items 0 to 2. They are ignored, so the index stays 1; even -1,
    // the value of a fresh group, does not clear the choice.
    group->setItemIndex(7);
    group->setItemIndex(-1);
    QCOMPARE(reported, (QList<int> {2, 1}));
    QCOMPARE(group->itemIndex(), 1);
}

void tst_Controls::radioGroupFollowsArrowKeys()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setGeometry(10, 10, 200, 90);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    group->setItemIndex(0);
    m_window->show();
    // Keyboard focus needs an active window, not merely an exposed one: without it there might be
    // no focus widget to send the keys to.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy reported(group, &TRadioGroup::itemIndexChanged);

    items(group)[0]->setFocus();
    // An arrow key moves the focus along with the choice, so each key goes to whichever button has
    // the focus at that moment and not to a fixed one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(group->itemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(group->itemIndex(), 0);
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported[0][0].toInt(), 1);
    QCOMPARE(reported[1][0].toInt(), 0);
}

void tst_Controls::radioGroupSpreadsItemsEvenly()
{
    auto *group = new TRadioGroup(m_window.get());
    group->setTitle(QStringLiteral("Gruppe"));
    // A size that need not divide evenly among three items, so that rounding shows.
    group->setGeometry(10, 10, 193, 81);
    group->setItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    const QList<QRadioButton *> buttons = items(group);
    QCOMPARE(buttons.size(), 3);
    const int slot = buttons[0]->height();
    // The height of one line of the group's font serves as the lower edge of the caption, which
    // the items must not cover.
    const int titleBottom = group->fontMetrics().height();
    for (int i = 0; i < buttons.size(); ++i) {
        const QRect r = buttons[i]->geometry();
        QCOMPARE(r.height(), slot);
        // The items follow each other without gaps: with a slot of 20 they start 0, 20 and 40
        // below the first one's top.
        QCOMPARE(r.top(), buttons[0]->y() + i * slot);
        QVERIFY2(r.top() >= titleBottom, "an item covers the caption");
        QVERIFY2(QRect(QPoint(), group->size()).contains(r), "an item leaves the group");
    }
    // The slots take up the group below its caption, whatever its height.
    QVERIFY(group->height() - buttons.last()->geometry().bottom() < slot);
    // The slot still holds the height from before. More room below the same caption must make the
    // items taller, not leave the rest empty.
    group->resize(193, 150);
    QVERIFY(items(group)[0]->height() > slot);
}

void tst_Controls::upDownMovesThenReports_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("expected");

    // The range is 2 to 5. At either end the position stays where it is, but the press is still
    // expected to be reported.
    QTest::newRow("up from min") << 2 << int(btNext) << 3;
    QTest::newRow("up to max") << 4 << int(btNext) << 5;
    QTest::newRow("up at max") << 5 << int(btNext) << 5;
    QTest::newRow("down from max") << 5 << int(btPrev) << 4;
    QTest::newRow("down at min") << 2 << int(btPrev) << 2;
}

void tst_Controls::upDownMovesThenReports()
{
    QFETCH(int, start);
    QFETCH(int, arrow);
    QFETCH(int, expected);

    auto *upDown = new TUpDown(m_window.get());
    upDown->setGeometry(10, 10, 17, 25);
    upDown->setMin(2);
    upDown->setMax(5);
    // Comes after the range is set, because a position is kept within the range that holds when it
    // is set.
    upDown->setPosition(start);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // Empty until the signal arrives, so a signal that never comes differs from every position and
    // every arrow, and the comparisons fail.
    std::optional<int> positionWhenTold;
    std::optional<TUDBtnType> arrowTold;
    connect(upDown, &TUpDown::clicked, upDown, [&](TUDBtnType button) {
        // Read inside the handler: if the signal came before the move, "up from min" would record
        // 2 here instead of 3.
        positionWhenTold = upDown->position();
        arrowTold = button;
    });
    QTest::mouseClick(upDown->arrow(TUDBtnType(arrow)), Qt::LeftButton);

    QCOMPARE(upDown->position(), expected);
    QCOMPARE(positionWhenTold, expected);
    QCOMPARE(arrowTold, TUDBtnType(arrow));
}

void tst_Controls::upDownSetPositionKeepsWithinRangeAndReportsNothing()
{
    TUpDown upDown(m_window.get());
    upDown.setMin(2);
    upDown.setMax(5);
    QSignalSpy reported(&upDown, &TUpDown::clicked);
    upDown.setPosition(4);
    QCOMPARE(upDown.position(), 4);
    // Values outside the range move to the nearest end and are not ignored: 9 becomes 5 and -3
    // becomes 2.
    upDown.setPosition(9);
    QCOMPARE(upDown.position(), 5);
    upDown.setPosition(-3);
    QCOMPARE(upDown.position(), 2);
    // The signal stands for a press on an arrow. A handler that sets the position itself is
    // therefore not called again by doing so.
    QCOMPARE(reported.size(), 0);
}

void tst_Controls::upDownArrowsShareItsArea()
{
    TUpDown upDown(m_window.get());
    upDown.setGeometry(0, 0, 17, 25);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QRect up = upDown.arrow(btNext)->geometry();
    const QRect down = upDown.arrow(btPrev)->geometry();
    // The smallest rectangle around both arrows must be the whole control, although its height of
    // 25 cannot be halved evenly. The next two checks keep the arrows apart and the one for up on
    // top.
    QCOMPARE(up.united(down), QRect(0, 0, 17, 25));
    QVERIFY(!up.intersects(down));
    QVERIFY(up.top() < down.top());
}

void tst_Controls::upDownTakesArrowKeys()
{
    auto *upDown = new TUpDown(m_window.get());
    upDown->setMin(2);
    upDown->setMax(5);
    upDown->setPosition(2);
    QSignalSpy reported(upDown, &TUpDown::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    upDown->setFocus();
    QVERIFY(upDown->hasFocus());
    // Sent to the widget that has the focus, as the platform would do. The position goes 2, 3, 4,
    // 3, and each of the three keys is reported like a click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(upDown->position(), 3);
    QCOMPARE(reported.size(), 3);
}

// The arrows show no text; a screen reader still has a name to say for each.
void tst_Controls::upDownArrowsHaveSpokenNames()
{
    TUpDown upDown(m_window.get());
    const auto spoken = [&](TUDBtnType arrow) {
        // Reads the name through the accessibility interface of the arrow's own widget, which is
        // where a screen reader asks for it.
        return QAccessible::queryAccessibleInterface(upDown.arrow(arrow))->text(QAccessible::Name);
    };
    QCOMPARE(spoken(btNext), QStringLiteral("Erhöhen"));
    QCOMPARE(spoken(btPrev), QStringLiteral("Verringern"));
}

void tst_Controls::bitBtnKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");

    QTest::newRow("retry") << int(TBitBtn::bkRetry) << "&Wiederholen";
    // The ampersand marks the letter that works with Alt, here "c" and not the first letter.
    QTest::newRow("close") << int(TBitBtn::bkClose) << "S&chließen";
    QTest::newRow("help") << int(TBitBtn::bkHelp) << "&Hilfe";
}

void tst_Controls::bitBtnKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);

    TBitBtn button(m_window.get());
    button.setKind(TBitBtn::TBitBtnKind(kind));
    QCOMPARE(button.text(), caption);

    // A glyph that paints something, and paints it anew at twice the density.
    for (const qreal scale : {1.0, 2.0}) {
        // The size is in logical pixels and the scale is the device pixel ratio, so the pixmap
        // measures 16 by 16 device pixels at first and 32 by 32 at twice the density.
        const QPixmap glyph = button.icon().pixmap(QSize(16, 16), scale);
        QCOMPARE(glyph.size(), QSize(16, 16) * scale);
        const QImage image = glyph.toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 128;
        // More than a tenth of the pixels must be at least about half opaque: over 25 of 256 at
        // the single density, over 102 of 1024 at the double one.
        QVERIFY2(painted > image.width() * image.height() / 10, "the glyph is empty");
    }

    // Every press clicks; the close kind closes its window as well.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    // The close kind hides its window within the click, so a second click is tried just for the
    // other kinds, which must click again.
    QCOMPARE(m_window->isVisible(), kind != TBitBtn::bkClose);
    if (kind != TBitBtn::bkClose) {
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 2);
    }
}

void tst_Controls::bitBtnCloseKindClosesItsWindow()
{
    auto *button = new TBitBtn(m_window.get());
    button->setKind(TBitBtn::bkClose);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The key goes to the window, not to the button, and finds the button through the mnemonic in
    // its caption.
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses the button with an animated click, which ends a little later, so the
    // window is given time to close.
    QTRY_VERIFY(!m_window->isVisible());
}

// A form may set the caption before the kind or after it.
void tst_Controls::bitBtnKeepsACaptionOfItsOwn()
{
    TBitBtn own(m_window.get());
    own.setText(QStringLiteral("&Blocktabellen einblenden"));
    own.setKind(TBitBtn::bkHelp);
    QCOMPARE(own.text(), QStringLiteral("&Blocktabellen einblenden"));
    // Keeping its caption does not keep the button from taking the glyph of its kind.
    QVERIFY(!own.icon().isNull());

    // The caption of the kind it had is not a caption of its own.
    TBitBtn changed(m_window.get());
    // This gives the button the caption "&Wiederholen". The next kind must replace it, so the
    // button has to tell a caption set by a kind from one set by the form.
    changed.setKind(TBitBtn::bkRetry);
    changed.setKind(TBitBtn::bkClose);
    QCOMPARE(changed.text(), QStringLiteral("S&chließen"));
}

void tst_Controls::labelWidensToItsText()
{
    auto *label = new TLabel(m_window.get());
    label->setGeometry(24, 16, 40, 13);
    // A text that fits must leave the given size alone: the label does not shrink to it.
    label->setText(QStringLiteral("Hi"));
    QCOMPARE(label->geometry(), QRect(24, 16, 40, 13));
    label->setText(QStringLiteral("A caption much longer than the label"));
    // The label grows to the right: its top left corner stays where the form put it.
    QCOMPARE(label->pos(), QPoint(24, 16));
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

void tst_Controls::messageBoxHasTextTitleAndOneOkButton()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    QString text, title;
    // Starts with a value the box must not have, so that the comparison with NoIcon can succeed
    // only if the answer really ran.
    QMessageBox::Icon icon = QMessageBox::Critical;
    int buttonCount = 0;
    QObject answering; // dies before what the answer writes to
    // Arranged beforehand, because the call that opens the box does not return until the box has
    // been answered.
    pressOkOnNextMessageBox(&answering, [&](const QMessageBox &box) {
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        buttonCount = int(box.buttons().size());
    });
    Application::MessageBox(QStringLiteral("Nachricht"), QStringLiteral("Titel"));

    QCOMPARE(text, QStringLiteral("Nachricht"));
    QCOMPARE(title, QStringLiteral("Titel"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttonCount, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

// The box opens over the program's window even where the platform reports no active window.
void tst_Controls::messageBoxBelongsToTheShownWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active window") << true;
    QTest::newRow("no active window") << false;
}

void tst_Controls::messageBoxBelongsToTheShownWindow()
{
    QFETCH(bool, active);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    if (!active) {
        // Imitates a platform that reports no active window. The program's window remains shown,
        // and the box must find it all the same.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
    }

    const QWidget *owner = nullptr;
    QObject answering; // dies before what the answer writes to
    pressOkOnNextMessageBox(&answering,
                            [&](const QMessageBox &box) { owner = box.parentWidget(); });
    Application::MessageBox(QStringLiteral("Nachricht"), QStringLiteral("Titel"));
    // A box without a parent would leave a null pointer here, and the comparison would fail.
    QCOMPARE(owner, m_window.get());
}

void tst_Controls::topMostsAreLoweredAroundTheBox()
{
    // A window of its own beside the test window, so that one window stays on top and the other
    // does not.
    QWidget onTop;
    onTop.setWindowFlag(Qt::WindowStaysOnTopHint);
    onTop.show();
    m_window->show();
    const auto staysOnTop = [&] {
        return onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };

    Application::NormalizeTopMosts();
    QVERIFY(!staysOnTop());
    // The calls nest. The depth goes 1, 2, then 1 after the first restore and 0 after the second,
    // and only at 0 does the window return to the top.
    Application::NormalizeTopMosts();
    Application::RestoreTopMosts();
    QVERIFY2(!staysOnTop(), "restored before the outermost restore");
    Application::RestoreTopMosts();
    QVERIFY(staysOnTop());
    // Qt hides a window when its flags change, so it has to be shown again each time it is lowered
    // or raised.
    QVERIFY(onTop.isVisible());
    // Restoring raises the windows that were lowered before, and this one never stayed on top.
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // An unmatched restore changes nothing.
    Application::RestoreTopMosts();
    QVERIFY(staysOnTop());
}

void tst_Controls::bareMnemonicPressesFromAFocusedButton()
{
    auto *alpha = new QPushButton(QStringLiteral("&Alpha"), m_window.get());
    auto *beta = new QPushButton(QStringLiteral("&Beta"), m_window.get());
    // Has no mnemonic of its own; it serves as a focused button of another kind from which the
    // bare letter must work too.
    auto *radio = new QRadioButton(QStringLiteral("Radio"), m_window.get());
    auto *edit = new TEdit(m_window.get());
    beta->move(0, 40);
    radio->move(0, 80);
    edit->move(0, 120);
    enableBareMnemonics(m_window.get());
    QSignalSpy betaClicked(beta, &QPushButton::clicked);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    alpha->setFocus();
    // No Alt here: while a button has the focus, the letter alone presses the button that carries
    // it as its mnemonic.
    QTest::keyClick(alpha, Qt::Key_B);
    QTRY_COMPARE(betaClicked.size(), 1);

    radio->setFocus();
    // With Shift the letter arrives as a capital "B", which must count as the same mnemonic.
    QTest::keyClick(radio, Qt::Key_B, Qt::ShiftModifier);
    QTRY_COMPARE(betaClicked.size(), 2);

    // In a text field the letter is typed, and a disabled or hidden button is not pressed.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(edit->text(), QStringLiteral("b"));
    alpha->setFocus();
    beta->setEnabled(false);
    // An animated click goes down at once and comes up later: a press that is coming shows now.
    QSignalSpy betaPressed(beta, &QPushButton::pressed);
    QTest::keyClick(alpha, Qt::Key_B);
    // Enabled again before it is hidden, so that being hidden is the one reason left for the
    // second key not to press it.
    beta->setEnabled(true);
    beta->hide();
    QTest::keyClick(alpha, Qt::Key_B);
    QCOMPARE(betaPressed.size(), 0);
    QVERIFY(!beta->isDown());
    // Still the two clicks from the first half of the test: neither the letter typed in the field
    // nor the last two keys added one.
    QCOMPARE(betaClicked.size(), 2);
}

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
