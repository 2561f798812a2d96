// The single-line edit field: its typing filter, its context menu and its length.
#include "ControlTest.h"
#include "TEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <memory>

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
};

void tst_TEdit::editReportsTypedCharacters_data()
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
    QTest::newRow("ctrl 1") << int(Qt::Key_1) << ctrl << "1" << -1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "" << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("shift") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                           << -1;
    QTest::newRow("alt w") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::AltModifier) << "w" << -1;
}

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

    if (code < 0)
        QVERIFY2(seen.isEmpty(), qPrintable(QString::number(seen.value(0))));
    else
        QCOMPARE(seen, QList<char32_t> {char32_t(code)});
}

void tst_TEdit::editDiscardsWhatTheHandlerDiscards()
{
    auto *edit = new TEdit(m_window.get());
    edit->setText(QStringLiteral("kept"));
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
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("kep"));
}

void tst_TEdit::editTypesReplacedCharacters()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) {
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

void tst_TEdit::editLeavesTextThatIsNotTypedUnfiltered()
{
    auto *edit = new TEdit(m_window.get());
    connect(edit, &TEdit::keyPress, edit, [](char32_t &typed) { typed = 0; });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc 1"));

    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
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

    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &request);
    QMenu *menu = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    const auto *action = menu->findChild<QAction *>(item);
    QVERIFY(action);
    const QString name = action->text().section(QLatin1Char('\t'), 1);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY2(!named || !name.isEmpty(), qPrintable(action->text()));
    if (name.isEmpty())
        return;
    const QKeySequence keys = QKeySequence::fromString(name, QKeySequence::NativeText);
    QCOMPARE(keys.count(), 1);
    // A key that a PC keyboard has: no Sun keys.
    QVERIFY2(keys[0].key() < Qt::Key_F13 || keys[0].key() > Qt::Key_F35, qPrintable(name));
    const auto press = [&] {
        QTest::keyClick(edit, keys[0].key(), keys[0].keyboardModifiers());
    };

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("xyz"));
    edit->setText(QStringLiteral("abc"));
    if (item == QLatin1String("edit-undo")) {
        edit->insert(QStringLiteral("d"));
        press();
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    } else if (item == QLatin1String("edit-redo")) {
        edit->insert(QStringLiteral("d"));
        edit->undo();
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcd"));
    } else if (item == QLatin1String("edit-cut")) {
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
        edit->end(false);
        press();
        QCOMPARE(edit->text(), QStringLiteral("abcxyz"));
    } else {
        edit->deselect();
        press();
        QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
    }
}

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

QTEST_MAIN(tst_TEdit)
#include "tst_tedit.moc"
