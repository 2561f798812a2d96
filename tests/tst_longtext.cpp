// The edit field with a text too long for a line edit to lay out: it shows, edits and tells what a
// line edit would, at the end of a text of any length.
#include "ControlTest.h"
#include "TEdit.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <limits>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// A text as one might paste it, with letters that need shaping where asked for.
QString pastedText(int length, bool shaped)
{
    const QString cycle = shaped ? QStringLiteral("Mu\u0308ller ساعة fi Öl. ")
                                 : QStringLiteral("Der Gartenzaun, 1 Sägezahn: Öl über Fuß. ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += cycle;
    text.truncate(length);
    return text;
}

// Hinted fully, a glyph advances by whole pixels: the line edit, which lays out its text from the
// start, and the field, which lays out only round what it shows, then place every glyph alike.
QFont wholePixelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A step a person takes in a field.
using Step = std::function<void(QLineEdit *field)>;

void key(QLineEdit *field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(field, key, modifiers);
}

// The state of a field that a person sees or a screen reader reads, with every place counted from
// where the compared text begins.
struct Seen
{
    QString text;
    int cursor;
    int selectionStart;
    QString selected;
    bool undo;
    bool redo;
    QString clipboard;
    int accessibleCount;
    int accessibleCursor;
    QString accessibleEnd;

    bool operator==(const Seen &) const = default;
};

QString describe(const Seen &seen)
{
    return QStringLiteral(
               "text ...%1 cursor %2 selection %3 \"%4\" undo %5 redo %6 clipboard \"%7\" "
               "accessible %8/%9 \"%10\"")
        .arg(seen.text.right(20))
        .arg(seen.cursor)
        .arg(seen.selectionStart)
        .arg(seen.selected)
        .arg(seen.undo)
        .arg(seen.redo)
        .arg(seen.clipboard)
        .arg(seen.accessibleCount)
        .arg(seen.accessibleCursor)
        .arg(seen.accessibleEnd);
}

// What a screen reader is told of a field's text, each place counted from where the compared
// text begins.
struct Told
{
    QObject *field;
    int from;
    QStringList reports;
};
Told *told = nullptr;

void recordTextReport(QAccessibleEvent *event)
{
    if (!told || event->object() != told->field)
        return;
    const int from = told->from;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        told->reports << QStringLiteral("inserted %1 \"%2\"")
                             .arg(inserted->changePosition() - from)
                             .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        told->reports << QStringLiteral("removed %1 \"%2\"")
                             .arg(removed->changePosition() - from)
                             .arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextCaretMoved:
        told->reports << QStringLiteral("cursor %1")
                             .arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()
                                  - from);
        break;
    case QAccessible::TextSelectionChanged: {
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        const auto place = [from](int at) {
            return at < 0 ? at : at - from;
        };
        told->reports << QStringLiteral("selection %1-%2")
                             .arg(place(selection->selectionStart()))
                             .arg(place(selection->selectionEnd()));
        break;
    }
    default:
        break;
    }
}

// The keys of a person's steps.
const struct
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} TellingKeys[] = {
    {Qt::Key_A, Qt::NoModifier},         {Qt::Key_B, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_C, Qt::NoModifier},
    {Qt::Key_Left, Qt::ShiftModifier},   {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_X, Qt::NoModifier},         {Qt::Key_Backspace, Qt::NoModifier},
    {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_End, Qt::ShiftModifier},    {Qt::Key_X, Qt::ControlModifier},
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<QKeyCombination>)

class tst_LongText : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void longFieldShowsWhatALineEditShows_data();
    void longFieldShowsWhatALineEditShows();
    void longFieldEditsAsALineEdit_data();
    void longFieldEditsAsALineEdit();
    void longFieldTellsAsALineEditTells();
    void pastingALongTextIsUndoneWhole();
    void settingAShortTextGivesItBackToTheLineEdit();

private:
    // A line edit with a short text, and the field with the same text after a million characters.
    struct SideBySide
    {
        QLineEdit *plain;
        TEdit *edit;
        int from;
    };
    SideBySide showSideBySide();

    static Seen seen(TEdit *field, int from);
    static Seen seen(QLineEdit *field);
};

void tst_LongText::longFieldShowsWhatALineEditShows_data()
{
    QTest::addColumn<bool>("shaped");
    QTest::addColumn<QList<Step>>("steps");

    const Step nothing = [](QLineEdit *) {
    };
    const Step home = [](QLineEdit *field) {
        key(field, Qt::Key_Home);
    };
    const Step middle = [](QLineEdit *field) {
        // The field's own functions are not virtual: called through a line edit, they would place
        // the line edit's cursor.
        if (auto *edit = qobject_cast<TEdit *>(field))
            edit->setCursorPosition(int(edit->text().size() / 2));
        else
            field->setCursorPosition(int(field->text().size() / 2));
    };
    const Step type = [](QLineEdit *field) {
        QTest::keyClicks(field, QStringLiteral("Qz"));
    };
    const Step select = [](QLineEdit *field) {
        for (int i = 0; i < 9; ++i)
            key(field, Qt::Key_Left, Qt::ShiftModifier);
    };
    const Step back = [](QLineEdit *field) {
        for (int i = 0; i < 40; ++i)
            key(field, Qt::Key_Left);
    };
    const Step click = [](QLineEdit *field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, {150, 15});
    };
    for (const bool shaped : {false, true}) {
        const char *kind = shaped ? "shaped" : "plain";
        QTest::addRow("%s, at the end", kind) << shaped << QList<Step> {nothing};
        QTest::addRow("%s, typed at the end", kind) << shaped << QList<Step> {type};
        QTest::addRow("%s, selected at the end", kind) << shaped << QList<Step> {type, select};
        QTest::addRow("%s, back from the end", kind) << shaped << QList<Step> {back, back, type};
        QTest::addRow("%s, at the start", kind) << shaped << QList<Step> {home, type};
        QTest::addRow("%s, in the middle", kind) << shaped << QList<Step> {middle, back, type};
        QTest::addRow("%s, clicked", kind) << shaped << QList<Step> {middle, click, type, select};
    }
}

// The field and a line edit given the same text and the same steps look alike at every step, and
// a click lands both cursors at the same place.
void tst_LongText::longFieldShowsWhatALineEditShows()
{
    QFETCH(bool, shaped);
    QFETCH(QList<Step>, steps);

    const QString text = pastedText(TEdit::LongText * 3, shaped);
    auto *plain = new QLineEdit(m_window.get());
    auto *edit = new TEdit(m_window.get());
    for (QLineEdit *field : {plain, static_cast<QLineEdit *>(edit)}) {
        field->setFocusPolicy(Qt::NoFocus);
        field->setFrame(false);
        field->resize(300, 30);
        field->setFont(wholePixelFont());
    }
    plain->move(0, 40);
    plain->setMaxLength(std::numeric_limits<int>::max());
    // The field lays out a text that needs no shaping without it, whatever its length.
    QFont unshaped = wholePixelFont();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    if (!shaped)
        plain->setFont(unshaped);
    plain->setText(text);
    edit->setText(text);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(edit->grab().toImage(), plain->grab().toImage());
    for (const Step &step : steps) {
        step(plain);
        step(edit);
        QCOMPARE(edit->cursorPosition(), plain->cursorPosition());
        QCOMPARE(edit->selectedText(), plain->selectedText());
        QCOMPARE(edit->grab().toImage(), plain->grab().toImage());
    }
    QCOMPARE(edit->text(), plain->text());
}

tst_LongText::SideBySide tst_LongText::showSideBySide()
{
    const QString start = QStringLiteral(" Anfang");
    const QString padding = pastedText(1'000'000, false);
    auto *plain = new QLineEdit(m_window.get());
    auto *edit = new TEdit(m_window.get());
    plain->move(0, 40);
    plain->setText(start);
    edit->setText(padding + start);
    m_window->show();
    return {plain, edit, int(padding.size())};
}

Seen tst_LongText::seen(TEdit *field, int from)
{
    QAccessibleTextInterface *accessible
        = QAccessible::queryAccessibleInterface(field)->textInterface();
    const int count = accessible->characterCount();
    return {field->text().mid(from),
            field->cursorPosition() - from,
            field->hasSelectedText() ? field->selectionStart() - from : -1,
            field->selectedText(),
            field->isUndoAvailable(),
            field->isRedoAvailable(),
            QGuiApplication::clipboard()->text(),
            count - from,
            accessible->cursorPosition() - from,
            accessible->text(std::max(from, count - 12), count)};
}

Seen tst_LongText::seen(QLineEdit *field)
{
    const QString text = field->text();
    return {text,
            field->cursorPosition(),
            field->selectionStart(),
            field->selectedText(),
            field->isUndoAvailable(),
            field->isRedoAvailable(),
            QGuiApplication::clipboard()->text(),
            int(text.size()),
            field->cursorPosition(),
            text.right(12)};
}

void tst_LongText::longFieldEditsAsALineEdit_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");

    const QKeyCombination ctrlZ(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination ctrlShiftZ(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    const QKeyCombination shiftLeft(Qt::ShiftModifier, Qt::Key_Left);
    const QKeyCombination ctrlShiftLeft(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Left);
    const QKeyCombination left(Qt::Key_Left);
    const auto typed = [](const char *letters) {
        QList<QKeyCombination> keys;
        for (const char *letter = letters; *letter; ++letter)
            keys << (*letter == ' ' ? QKeyCombination(Qt::Key_Space)
                                    : QKeyCombination(Qt::Key(Qt::Key_A + (*letter - 'a'))));
        return keys;
    };
    QTest::newRow("typed, selected, copied, undone, redone")
        << (typed("abc") << shiftLeft << shiftLeft
                         << QKeyCombination(Qt::ControlModifier, Qt::Key_C) << ctrlZ << ctrlShiftZ);
    QTest::newRow("words typed and undone in steps")
        << (typed("one two") << left << left << typed("x") << ctrlZ << ctrlZ << ctrlShiftZ);
    QTest::newRow("a word selected, cut and pasted twice")
        << (typed("alpha beta") << ctrlShiftLeft << QKeyCombination(Qt::ControlModifier, Qt::Key_X)
                                << QKeyCombination(Qt::ControlModifier, Qt::Key_V)
                                << QKeyCombination(Qt::ControlModifier, Qt::Key_V) << ctrlZ
                                << ctrlZ);
    QTest::newRow("deleted backwards and forwards")
        << (typed("abc def") << QKeyCombination(Qt::Key_Backspace)
                             << QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace) << left
                             << left << QKeyCombination(Qt::Key_Delete) << ctrlZ << ctrlZ);
    QTest::newRow("selection replaced by typing")
        << (typed("selected") << ctrlShiftLeft << typed("new") << ctrlZ << ctrlZ);
    QTest::newRow("end and back by words")
        << (typed("a b c") << QKeyCombination(Qt::ControlModifier, Qt::Key_Left)
                           << QKeyCombination(Qt::ControlModifier, Qt::Key_Left)
                           << QKeyCombination(Qt::ShiftModifier, Qt::Key_End) << typed("z")
                           << ctrlZ);
}

// The same keys at the end of a text of a million characters and at the end of a short one in a
// line edit do the same, as a person sees it and as a screen reader reads it, step by step.
void tst_LongText::longFieldEditsAsALineEdit()
{
    QFETCH(QList<QKeyCombination>, keys);

    const SideBySide fields = showSideBySide();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QLineEdit *const plain = fields.plain;
    TEdit *const edit = fields.edit;
    const int from = fields.from;
    QVERIFY2(seen(edit, from) == seen(plain),
             qPrintable(describe(seen(edit, from)) + "\n" + describe(seen(plain))));
    for (const QKeyCombination &keys : keys) {
        QTest::keyClick(plain, keys.key(), keys.keyboardModifiers());
        const Seen expected = seen(plain);
        QTest::keyClick(edit, keys.key(), keys.keyboardModifiers());
        const Seen actual = seen(edit, from);
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("after %1:\n  field     %2\n  line edit %3")
                                .arg(QKeySequence(keys).toString(), describe(actual),
                                     describe(expected))));
    }
    QCOMPARE(edit->text().size(), from + plain->text().size());
}

// A screen reader is told of each key at the end of a text of a million characters what it is told
// of the same key at the end of a short text in a line edit.
void tst_LongText::longFieldTellsAsALineEditTells()
{
    // As when a screen reader listens: only then are reports made at all.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(recordTextReport);

    const SideBySide fields = showSideBySide();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QLineEdit *const plain = fields.plain;
    TEdit *const edit = fields.edit;
    for (const auto &keys : TellingKeys) {
        Told toPlain {plain, 0, {}};
        told = &toPlain;
        QTest::keyClick(plain, keys.key, keys.modifiers);
        Told toField {edit, fields.from, {}};
        told = &toField;
        QTest::keyClick(edit, keys.key, keys.modifiers);
        told = nullptr;
        QCOMPARE(toField.reports, toPlain.reports);
    }
    QAccessible::installUpdateHandler(before);
}

// A paste that makes a short text long is one step to undo, back to the short text.
void tst_LongText::pastingALongTextIsUndoneWhole()
{
    auto *edit = new TEdit(m_window.get());
    edit->setText(QStringLiteral("kurz"));
    QTest::keyClicks(edit, QStringLiteral("er"));
    const QString pasted = pastedText(TEdit::LongText * 2, false);
    QGuiApplication::clipboard()->setText(pasted);
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("ku") + pasted + QStringLiteral("rzer"));
    QCOMPARE(edit->cursorPosition(), 2 + pasted.size());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("kurzer"));
    QCOMPARE(edit->cursorPosition(), 2);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->text().size(), 6 + pasted.size());
}

// A short text set on a long field is the line edit's again, with its text, signals and undo.
void tst_LongText::settingAShortTextGivesItBackToTheLineEdit()
{
    auto *edit = new TEdit(m_window.get());
    QStringList changes;
    connect(edit, &QLineEdit::textChanged, edit,
            [&](const QString &text) { changes << text.left(8); });
    edit->setText(pastedText(TEdit::LongText * 2, false));
    edit->setText(QString());
    edit->setText(pastedText(TEdit::LongText * 2, false));
    edit->setText(QStringLiteral("kurz"));
    QCOMPARE(changes,
             QStringList({QStringLiteral("Der Gart"), QString(), QStringLiteral("Der Gart"),
                          QStringLiteral("kurz")}));
    QCOMPARE(static_cast<QLineEdit *>(edit)->text(), QStringLiteral("kurz"));
    QTest::keyClicks(edit, QStringLiteral("es"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("kurz"));
}

QTEST_MAIN(tst_LongText)
#include "tst_longtext.moc"
