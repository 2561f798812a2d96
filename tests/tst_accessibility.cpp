// What a screen reader says for the window's controls, read through Qt's accessibility interfaces.
#include "FocusFirstTextReports.h"
#include "Transpose.h"
#include "WindowTest.h"

#include <QAccessible>
#include <algorithm>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

namespace {

// What reached the platform's side of the window's report handlers: they are installed at the
// first window's start, after the one this test installs first.
struct Report
{
    QAccessible::Event type;
    QObject *object;
};
std::vector<Report> platformReports;

void recordPlatformReport(QAccessibleEvent *event)
{
    platformReports.push_back({event->type(), event->object()});
}

std::vector<QAccessible::Event> reportedAbout(const QObject *object)
{
    std::vector<QAccessible::Event> types;
    for (const Report &report : platformReports)
        if (report.object == object)
            types.push_back(report.type);
    return types;
}

bool isAboutText(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged
        || type == QAccessible::TextInserted || type == QAccessible::TextRemoved
        || type == QAccessible::TextUpdated;
}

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
    void initTestCase();
    void init();

    void controlsSayTheirNames_data();
    void controlsSayTheirNames();
    void noFocusableControlIsNameless_data();
    void noFocusableControlIsNameless();
    void windowIsTheOnlyWindowAboveItsControls_data();
    void windowIsTheOnlyWindowAboveItsControls();
    void stepperIsASpinButton();
    void stepperTellsAPositionSetWhileAwayOnceTheFocusReturns();
    void stepperObeysAValueSetByAssistiveTechnology_data();
    void stepperObeysAValueSetByAssistiveTechnology();
    void resultCarriesTheCounts();
    void emptyTableRowsSayTheyAreEmpty();
    void fieldTextIsOneRunInGerman_data();
    void fieldTextIsOneRunInGerman();
    void aHandlerInstalledLaterSeesEveryReport();
    void fieldsReportTheirTextOnlyWithTheFocus();
    void radioItemsNameTheirGroupOnlyAsParent();

private:
    // A control by its object name; "UpDown1 up" and "UpDown1 down" are the stepper's arrows,
    // "RadioGroup1 1" is the second item of that group.
    QWidget *control(const QString &path) const;
};

void tst_Accessibility::initTestCase()
{
    QAccessible::installUpdateHandler(recordPlatformReport);
}

// As when a screen reader listens: only then are reports handed on at all. The platform sets it
// as it finds the accessibility bus, after the window's start.
void tst_Accessibility::init()
{
    WindowTest::init();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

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

// A screen reader hears of a change of value only from the control it stands on, and Orca 43 says
// no step to the value it said last: after 2, 3, a reset to 2 and the focus back on the stepper,
// the first Up, to 3, was silent. The stepper tells its new position once the focus is back, after
// the focus itself; where its position has not changed meanwhile, the focus alone is told.
void tst_Accessibility::stepperTellsAPositionSetWhileAwayOnceTheFocusReturns()
{
    auto *stepper = d->control<TUpDown>("UpDown1");
    QAccessibleValueInterface *value
        = QAccessible::queryAccessibleInterface(stepper)->valueInterface();
    stepper->setFocus(Qt::TabFocusReason);
    QTest::keyClick(stepper, Qt::Key_Up);
    QCOMPARE(value->currentValue().toInt(), 3);
    QTest::keyClick(d->form.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(value->currentValue().toInt(), 2);
    QVERIFY(!stepper->hasFocus());

    platformReports.clear();
    stepper->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(reportedAbout(stepper),
                 (std::vector {QAccessible::Focus, QAccessible::ValueChanged}));
    QTest::keyClick(stepper, Qt::Key_Up);
    QCOMPARE(value->currentValue().toInt(), 3);

    d->control("Edit1")->setFocus(Qt::TabFocusReason);
    platformReports.clear();
    stepper->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(reportedAbout(stepper), std::vector {QAccessible::Focus});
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

// GEHEIMNACHRICHT over three rows fills the first three rows of the tables; the other two say that
// they are empty, and a row the user types into says it no more.
void tst_Accessibility::emptyTableRowsSayTheyAreEmpty()
{
    const auto description = [&](const char *row) {
        return QAccessible::queryAccessibleInterface(d->control(row))
            ->text(QAccessible::Description);
    };
    const char *const rows[] = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
    for (const char *row : rows)
        QCOMPARE(description(row), QStringLiteral("leer"));

    QVERIFY(d->enterView(QStringLiteral("tables")));
    for (int r = 0; r < 5; ++r)
        QCOMPARE(description(rows[r]), r < 3 ? QString() : QStringLiteral("leer"));
    QCOMPARE(QAccessible::queryAccessibleInterface(d->control("Edit10"))->text(QAccessible::Name),
             QStringLiteral("Blocktabelle Zeile 4"));

    QVERIFY(d->typeInto("Edit10", QStringLiteral("X")));
    QCOMPARE(description("Edit10"), QString());
    QTest::keyClick(d->edit("Edit10"), Qt::Key_Backspace);
    QCOMPARE(description("Edit10"), QStringLiteral("leer"));
}

void tst_Accessibility::fieldTextIsOneRunInGerman_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("result") << "result"
                            << "Edit6"
                            << "GENHCEIARHHMCIT";
    QTest::newRow("block row") << "tables"
                               << "Edit9"
                               << "HMCIT";
    QTest::newRow("empty field") << "setup"
                                 << "Edit1" << QString();
}

// A screen reader that builds its line from the attribute runs reads as far as they reach: the
// whole text, each character once, and in German.
void tst_Accessibility::fieldTextIsOneRunInGerman()
{
    QFETCH(QString, view);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QVERIFY(d->enterView(view));
    QAccessibleTextInterface *accessible
        = QAccessible::queryAccessibleInterface(control(field))->textInterface();
    QVERIFY(accessible);
    QCOMPARE(accessible->characterCount(), text.size());
    QCOMPARE(accessible->text(0, accessible->characterCount()), text);

    int start = -1;
    int end = -1;
    for (int offset = 0; offset < text.size(); ++offset) {
        QCOMPARE(accessible->attributes(offset, &start, &end), QStringLiteral("language:de-DE;"));
        QCOMPARE(start, 0);
        QCOMPARE(end, text.size());
    }
    // Past the end there is no text and so no run.
    QCOMPARE(accessible->attributes(int(text.size()), &start, &end), QString());
    QCOMPARE(end - start, 0);
}

// The window's handlers hand every report on and stay where they are: one installed after them
// sees each report, however many come, as does the platform behind them.
void tst_Accessibility::aHandlerInstalledLaterSeesEveryReport()
{
    static std::vector<QAccessible::Event> seenLater;
    static QAccessible::UpdateHandler before = nullptr;
    seenLater.clear();
    before = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        seenLater.push_back(event->type());
        before(event);
    });
    QVERIFY(before);

    QWidget *field = d->control("Edit1");
    QWidget *button = d->control("Button1");
    QWidget *stepper = d->control("UpDown1");
    std::vector<QAccessible::Event> sent;
    for (int round = 0; round < 3; ++round) {
        for (const auto &[object, type] : {std::pair {button, QAccessible::NameChanged},
                                           {button, QAccessible::DescriptionChanged},
                                           {stepper, QAccessible::ValueChanged},
                                           {field, QAccessible::Focus},
                                           {button, QAccessible::StateChanged}}) {
            QAccessibleEvent event(object, type);
            QAccessible::updateAccessibility(&event);
            sent.push_back(type);
        }
    }
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(before);
    QVERIFY(installed != before);
    QCOMPARE(seenLater, sent);
}

// A field says what it holds with the focus: what it reports of its text before a screen reader
// was told it has the focus, or as it loses it, would be read as if it were the focus.
void tst_Accessibility::fieldsReportTheirTextOnlyWithTheFocus()
{
    if (!installFocusFirstReports())
        QSKIP("Held back only for the screen readers of the Linux accessibility bus");
    QVERIFY(d->typeInto("Edit1", QStringLiteral("GEHEIMNACHRICHT")));
    QWidget *typed = d->control("Edit1");
    QWidget *result = d->control("Edit6");

    // Into the filled field by Tab, which selects its text, and out again, which drops it.
    QTest::keyClick(typed, Qt::Key_Tab);
    platformReports.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), typed);
    QVERIFY(d->edit("Edit1")->hasSelectedText());
    QTest::keyClick(typed, Qt::Key_Tab);
    QCOMPARE(reportedAbout(typed), std::vector {QAccessible::Focus});

    // The run writes the result, then gives the field the focus.
    QTest::keyClick(typed, Qt::Key_Backtab);
    platformReports.clear();
    QVERIFY(d->run());
    const std::vector<QAccessible::Event> aboutResult = reportedAbout(result);
    const auto focus = std::find(aboutResult.begin(), aboutResult.end(), QAccessible::Focus);
    QVERIFY(focus != aboutResult.end());
    QVERIFY(std::none_of(aboutResult.begin(), focus, isAboutText));

    // With the focus, typing reports as it always does.
    platformReports.clear();
    QTest::keyClick(result, Qt::Key_End);
    QTest::keyClick(result, Qt::Key_Left, Qt::ShiftModifier);
    const std::vector<QAccessible::Event> selecting = reportedAbout(result);
    QVERIFY(std::any_of(selecting.begin(), selecting.end(), isAboutText));
}

// A screen reader says the group a radio item is in as it enters the group, from the group
// itself; an item that also named the group as its label had it said twice, and at every arrow
// (Orca 43).
void tst_Accessibility::radioItemsNameTheirGroupOnlyAsParent()
{
    for (const char *group : {"RadioGroup1", "RadioGroup2"}) {
        QWidget *groupBox = d->control(group);
        for (QRadioButton *item : groupBox->findChildren<QRadioButton *>()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            QCOMPARE(accessible->role(), QAccessible::RadioButton);
            QCOMPARE(accessible->text(QAccessible::Name), item->text());
            QCOMPARE(accessible->parent()->object(), groupBox);
            for (const auto &[related, relation] : accessible->relations(QAccessible::Label))
                QVERIFY2(related->object() != groupBox, group);
            QCOMPARE(accessible->state().checked, item->isChecked());
        }
    }
    // Its action selects it, as a click does.
    QRadioButton *decipher = d->item("RadioGroup1", 1);
    QAccessibleActionInterface *actions
        = QAccessible::queryAccessibleInterface(decipher)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(decipher->isChecked());
    QCOMPARE(d->control<QPushButton>("Button1")->text(), QStringLiteral("Dechiffrieren"));
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
