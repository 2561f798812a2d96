// What a screen reader says for the window's controls, read through Qt's accessibility interfaces.
#include "Transpose.h"
#include "WindowTest.h"

#include <QAccessible>

namespace {

// The second item of the text source, too long for a line of the table below.
constexpr const char16_t *PastedSourceItem
    = u"den Text will ich aus einer anderen Anwendung bereinigt einkopieren";

// The name a screen reader says for a control.
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class tst_Accessibility : public WindowTest
{
    Q_OBJECT

private Q_SLOTS:

    void controlsSayTheirNames_data();
    void controlsSayTheirNames();
    void noFocusableControlIsNameless_data();
    void noFocusableControlIsNameless();
    void windowIsTheOnlyWindowAboveItsControls_data();
    void windowIsTheOnlyWindowAboveItsControls();
    void stepperIsASpinButton();
    void stepperObeysAValueSetByAssistiveTechnology_data();
    void stepperObeysAValueSetByAssistiveTechnology();
    void resultCarriesTheCounts();

private:
    // A control by its object name; "UpDown1 up" and "UpDown1 down" are the stepper's arrows,
    // "RadioGroup1 1" is the second item of that group.
    QWidget *control(const QString &path) const;
};

QWidget *tst_Accessibility::control(const QString &path) const
{
    const QStringList parts = path.split(QLatin1Char(' '));
    const QByteArray name = parts[0].toLatin1();
    if (parts[0] == d->form->objectName())
        return d->form.get();
    if (parts.size() == 1)
        return d->control(name.constData());
    if (parts[1] == QLatin1String("up") || parts[1] == QLatin1String("down"))
        return d->control<TUpDown>(name.constData())
            ->arrow(parts[1] == QLatin1String("up") ? btNext : btPrev);
    return d->item(name.constData(), parts[1].toInt());
}

void tst_Accessibility::controlsSayTheirNames_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    struct SpokenName
    {
        const char *view;
        const char *control;
        const char16_t *name;
    };
    const SpokenName cases[] = {
        // Every field, button and group, shown or hidden, as the window starts.
        {"setup", "Edit1", u"Plaintext"},
        {"setup", "Edit5", u"Plaintext"},
        {"setup", "Edit2", u"Anzahl der Zeichen"},
        {"setup", "Edit3", u"Blocklänge"},
        {"setup", "Edit4", u"Zeilenzahl"},
        {"setup", "Edit6", u"Ergebnis"},
        {"setup", "Edit7", u"Blocktabelle Zeile 1"},
        {"setup", "Edit8", u"Blocktabelle Zeile 2"},
        {"setup", "Edit9", u"Blocktabelle Zeile 3"},
        {"setup", "Edit10", u"Blocktabelle Zeile 4"},
        {"setup", "Edit11", u"Blocktabelle Zeile 5"},
        {"setup", "Button1", u"Chiffrieren"},
        {"setup", "BitBtn1", u"Wiederholen"},
        {"setup", "BitBtn2", u"Schließen"},
        {"setup", "BitBtn3", u"Blocktabellen einblenden"},
        {"setup", "UpDown1", u"Zeilenzahl einstellen"},
        {"setup", "UpDown1 up", u"Erhöhen"},
        {"setup", "UpDown1 down", u"Verringern"},
        {"setup", "GroupBox1", u"Programmsteuerung"},
        {"setup", "GroupBox2", u"Blocktabellen"},
        {"setup", "RadioGroup1", u"Arbeitsrichtung"},
        {"setup", "RadioGroup1 0", u"Chiffrieren"},
        {"setup", "RadioGroup1 1", u"Dechiffrieren"},
        {"setup", "RadioGroup2", u"Textquelle"},
        {"setup", "RadioGroup2 0", u"den Textchreibe ich selbst ein"},
        {"setup", "RadioGroup2 1", PastedSourceItem},
        {"setup", "Form1", u"Gartenzaun-und Sägezahn-Chiffre"},
        // Names that follow the captions beside them.
        {"deciphering", "Edit1", u"Ciphertext"},
        {"deciphering", "Edit5", u"Ciphertext"},
        {"deciphering", "Button1", u"Dechiffrieren"},
        {"pasted", "Edit5", u"Plaintext"},
        {"tables", "BitBtn3", u"Blocktabellen ausblenden"},
        // A field's name stays what it is, whatever the field holds.
        {"result", "Edit6", u"Ergebnis"},
        {"result", "Edit7", u"Blocktabelle Zeile 1"},
        {"result", "Edit2", u"Anzahl der Zeichen"},
    };
    for (const SpokenName &c : cases)
        QTest::addRow("%s: %s", c.view, c.control)
            << QString::fromLatin1(c.view) << QString::fromLatin1(c.control)
            << QString::fromUtf16(c.name);
}

void tst_Accessibility::controlsSayTheirNames()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    QFETCH(QString, name);

    QVERIFY(d->enterView(view));
    QCOMPARE(spokenName(this->control(control)), name);
}

void tst_Accessibility::noFocusableControlIsNameless_data()
{
    addViewRows();
}

// Whatever can take the keyboard focus, now or once shown or enabled, says something.
void tst_Accessibility::noFocusableControlIsNameless()
{
    QFETCH(QString, view);
    QVERIFY(d->enterView(view));

    int focusable = 0;
    for (QWidget *widget : d->form->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        ++focusable;
        QVERIFY2(!spokenName(widget).trimmed().isEmpty(),
                 qPrintable(controlName(widget, " part") + QLatin1String(" has no name")));
    }
    QVERIFY(focusable > 0);
}

void tst_Accessibility::windowIsTheOnlyWindowAboveItsControls_data()
{
    addViewRows();
}

// A screen reader takes the outermost window-like object above a control for the window the
// control is in. The window is one, and nothing between it and a control is another: the panel
// and the groups are panes, not frames.
void tst_Accessibility::windowIsTheOnlyWindowAboveItsControls()
{
    QFETCH(QString, view);
    QVERIFY(d->enterView(view));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(d->form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), d->form->windowTitle());

    for (QWidget *widget : d->form->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *above = QAccessible::queryAccessibleInterface(widget)->parent();
        for (; above && above->object() != d->form.get(); above = above->parent()) {
            QVERIFY2(above->role() != QAccessible::Window && above->role() != QAccessible::Border,
                     qPrintable(controlName(widget, " part") + QLatin1String(" lies in a frame")));
        }
        QVERIFY2(above, qPrintable(controlName(widget, " part") + QLatin1String(" not in it")));
    }
}

// The stepper is one focus stop, a spin button whose value is the row count, by arrow or by key.
// (That a screen reader hears each step is for the test under Orca to tell: the offscreen
// platform passes no accessibility reports on.)
void tst_Accessibility::stepperIsASpinButton()
{
    auto *stepper = d->control<TUpDown>("UpDown1");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stepper);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QVERIFY(accessible->state().focusable);
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(value->minimumValue().toInt(), 2);
    QCOMPARE(value->maximumValue().toInt(), 5);
    QCOMPARE(accessible->text(QAccessible::Value), d->text("Edit4"));

    QVERIFY(d->step(btNext));
    stepper->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), stepper);
    QTest::keyClick(stepper, Qt::Key_Up);
    QCOMPARE(value->currentValue().toInt(), 4);
    QCOMPARE(accessible->text(QAccessible::Value), d->text("Edit4"));
}

void tst_Accessibility::stepperObeysAValueSetByAssistiveTechnology_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("rows");
    for (int rows = 2; rows <= 5; ++rows)
        QTest::addRow("%d", rows) << QVariant(rows) << rows;
    QTest::newRow("1, below the range") << QVariant(1) << 2;
    QTest::newRow("6, above the range") << QVariant(6) << 2;
    QTest::newRow("not a number") << QVariant(QStringLiteral("vier")) << 2;
}

// A screen reader's value command, or any assistive tool, sets the row count as the arrows do:
// the count field shows it and the next run uses it. What is out of range changes nothing.
void tst_Accessibility::stepperObeysAValueSetByAssistiveTechnology()
{
    QFETCH(QVariant, value);
    QFETCH(int, rows);
    auto *stepper = d->control<TUpDown>("UpDown1");
    QAccessibleValueInterface *accessible
        = QAccessible::queryAccessibleInterface(stepper)->valueInterface();
    QVERIFY(accessible);
    accessible->setCurrentValue(value);
    QCOMPARE(accessible->currentValue().toInt(), rows);
    QCOMPARE(d->text("Edit4"), QString::number(rows));

    QVERIFY(d->typeInto("Edit1", QStringLiteral("GEHEIMNACHRICHT")));
    QVERIFY(d->run());
    const TRunResult expected = Transpose(U"GEHEIMNACHRICHT", rows, drEncipher);
    QCOMPARE(d->text("Edit6"), QString::fromStdU32String(expected.ResultText));
    QCOMPARE(d->text("Edit3"), QString::number(expected.BlockLength));
}

// The counts cannot take the focus; the result field, which gets it after a run, says them.
void tst_Accessibility::resultCarriesTheCounts()
{
    QVERIFY(d->enterView(QStringLiteral("result")));
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(d->control("Edit6"));
    QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Ergebnis"));
    QCOMPARE(result->text(QAccessible::Description),
             QStringLiteral("Anzahl der Zeichen 15, Blocklänge 5"));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
