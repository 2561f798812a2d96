// What a screen reader says for the window's controls, read through Qt's accessibility interfaces.
#include "FormDriver.h"

#include <QAccessible>

namespace {

// The name a screen reader says for a control.
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsSayTheirNames_data();
    void controlsSayTheirNames();
    void noFocusableControlIsNameless_data();
    void noFocusableControlIsNameless();

private:
    // A control by its object name; "UpDown1 up" and "UpDown1 down" are the stepper's arrows,
    // "RadioGroup1 1" is the second item of that group.
    QWidget *control(const QString &path) const;

    std::unique_ptr<FormDriver> d;
};

void tst_Accessibility::init()
{
    d = std::make_unique<FormDriver>();
    QVERIFY(d->waitActive());
}

void tst_Accessibility::cleanup()
{
    d.reset();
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

    // Every field, button and group, shown or hidden, as the window starts.
    const QList<std::pair<const char *, QString>> setup = {
        {"Edit1", QStringLiteral("Plaintext")},
        {"Edit5", QStringLiteral("Plaintext")},
        {"Edit2", QStringLiteral("Anzahl der Zeichen")},
        {"Edit3", QStringLiteral("Blocklänge")},
        {"Edit4", QStringLiteral("Zeilenzahl")},
        {"Edit6", QStringLiteral("Ergebnis")},
        {"Edit7", QStringLiteral("Blocktabelle Zeile 1")},
        {"Edit8", QStringLiteral("Blocktabelle Zeile 2")},
        {"Edit9", QStringLiteral("Blocktabelle Zeile 3")},
        {"Edit10", QStringLiteral("Blocktabelle Zeile 4")},
        {"Edit11", QStringLiteral("Blocktabelle Zeile 5")},
        {"Button1", QStringLiteral("Chiffrieren")},
        {"BitBtn1", QStringLiteral("Wiederholen")},
        {"BitBtn2", QStringLiteral("Schließen")},
        {"BitBtn3", QStringLiteral("Blocktabellen einblenden")},
        {"UpDown1", QStringLiteral("Zeilenzahl einstellen")},
        {"UpDown1 up", QStringLiteral("Erhöhen")},
        {"UpDown1 down", QStringLiteral("Verringern")},
        {"GroupBox1", QStringLiteral("Programmsteuerung")},
        {"GroupBox2", QStringLiteral("Blocktabellen")},
        {"RadioGroup1", QStringLiteral("Arbeitsrichtung")},
        {"RadioGroup1 0", QStringLiteral("Chiffrieren")},
        {"RadioGroup1 1", QStringLiteral("Dechiffrieren")},
        {"RadioGroup2", QStringLiteral("Textquelle")},
        {"RadioGroup2 0", QStringLiteral("den Textchreibe ich selbst ein")},
        {"RadioGroup2 1",
         QStringLiteral("den Text will ich aus einer anderen Anwendung bereinigt einkopieren")},
        {"Form1", QStringLiteral("Gartenzaun-und Sägezahn-Chiffre")},
    };
    for (const auto &[control, name] : setup)
        QTest::addRow("setup: %s", control) << "setup" << control << name;

    // Names that follow the captions beside them.
    QTest::newRow("deciphering: Edit1") << "deciphering"
                                        << "Edit1"
                                        << "Ciphertext";
    QTest::newRow("deciphering: Edit5") << "deciphering"
                                        << "Edit5"
                                        << "Ciphertext";
    QTest::newRow("deciphering: Button1") << "deciphering"
                                          << "Button1"
                                          << "Dechiffrieren";
    QTest::newRow("pasted: Edit5") << "pasted"
                                   << "Edit5"
                                   << "Plaintext";
    QTest::newRow("result: BitBtn3") << "result"
                                     << "BitBtn3"
                                     << "Blocktabellen ausblenden";
    // A field's name stays what it is, whatever the field holds.
    QTest::newRow("result: Edit6") << "result"
                                   << "Edit6"
                                   << "Ergebnis";
    QTest::newRow("result: Edit7") << "result"
                                   << "Edit7"
                                   << "Blocktabelle Zeile 1";
    QTest::newRow("result: Edit2") << "result"
                                   << "Edit2"
                                   << "Anzahl der Zeichen";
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
    QTest::addColumn<QString>("view");
    QTest::newRow("setup") << "setup";
    QTest::newRow("pasted source") << "pasted";
    QTest::newRow("result with tables") << "result";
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
        const QString name = widget->objectName().isEmpty()
            ? widget->parentWidget()->objectName() + QLatin1String(" part")
            : widget->objectName();
        QVERIFY2(!spokenName(widget).trimmed().isEmpty(),
                 qPrintable(name + QLatin1String(" has no name")));
    }
    QVERIFY(focusable > 0);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
