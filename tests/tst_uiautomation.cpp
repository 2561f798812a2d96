// What a Windows screen reader reads of the window through UI Automation, asked in the window's
// own process on the windows platform: the fields' texts, the stepper's value and range, and
// where the focus is. (The control types and names, read from another process as a screen reader
// reads them, are program_is_read_by_ui_automation's.)
//
// UI Automation gives a field's text and the stepper's value through the Value and RangeValue
// patterns, which Wine 10's client does not implement, in this process or another (E_NOTIMPL).
// Where it gives none, the value is taken where the provider of those patterns takes it: the
// element's runtime id, which UI Automation does give, ends (after its prefix for the window) in
// the id of the accessibility interface that Qt's provider serves for the element, and Qt's Value
// and RangeValue providers answer with that interface's value text and value interface unchanged.
#include "WindowTest.h"

#include <QAccessible>
#include <QTest>
#include <atomic>
#include <thread>
#include <uiautomation.h>
#include <vector>
#include <windows.h>

namespace {

// An element as UI Automation reads it.
struct Element
{
    CONTROLTYPEID type = 0;
    QString name;
    QString automationId;
    bool focus = false;
    // What the Value and RangeValue patterns say through UI Automation, where it says it.
    QVariant value;
    QVariant minimum;
    QVariant maximum;
    // The last part of the runtime id: the accessibility interface's id that Qt gives it.
    QAccessible::Id accessibleId = 0;
};

QVariant property(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    QVariant result;
    // Wine 10 answers GetCurrentPropertyValue with E_NOTIMPL, the Ex form with what it has.
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(id, FALSE, &value))) {
        if (value.vt == VT_BSTR)
            result = QString::fromWCharArray(value.bstrVal, int(SysStringLen(value.bstrVal)));
        else if (value.vt == VT_BOOL)
            result = value.boolVal != VARIANT_FALSE;
        else if (value.vt == VT_R8)
            result = value.dblVal;
        else if (value.vt == VT_I4)
            result = int(value.lVal);
    }
    VariantClear(&value);
    return result;
}

Element readElement(IUIAutomationElement *element)
{
    Element read;
    element->get_CurrentControlType(&read.type);
    read.name = property(element, UIA_NamePropertyId).toString();
    read.automationId = property(element, UIA_AutomationIdPropertyId).toString();
    read.focus = property(element, UIA_HasKeyboardFocusPropertyId).toBool();
    read.value = property(element, UIA_ValueValuePropertyId);
    read.minimum = property(element, UIA_RangeValueMinimumPropertyId);
    read.maximum = property(element, UIA_RangeValueMaximumPropertyId);
    // The runtime id as a property: Wine 10's GetRuntimeId gives none.
    VARIANT runtimeId;
    VariantInit(&runtimeId);
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(UIA_RuntimeIdPropertyId, FALSE, &runtimeId))
        && runtimeId.vt == (VT_ARRAY | VT_I4)) {
        LONG last = 0;
        int part = 0;
        if (SUCCEEDED(SafeArrayGetUBound(runtimeId.parray, 1, &last))
            && SUCCEEDED(SafeArrayGetElement(runtimeId.parray, &last, &part)))
            read.accessibleId = QAccessible::Id(part);
    }
    VariantClear(&runtimeId);
    return read;
}

// The elements below the window, as UI Automation walks them.
std::vector<Element> readElements(HWND window)
{
    std::vector<Element> elements;
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void **>(&automation))))
        return elements;
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *all = nullptr;
    IUIAutomationElementArray *found = nullptr;
    int length = 0;
    if (SUCCEEDED(automation->ElementFromHandle(window, &root)) && root
        && SUCCEEDED(automation->CreateTrueCondition(&all))
        && SUCCEEDED(root->FindAll(TreeScope_Descendants, all, &found)) && found
        && SUCCEEDED(found->get_Length(&length))) {
        for (int i = 0; i < length; ++i) {
            IUIAutomationElement *element = nullptr;
            if (SUCCEEDED(found->GetElement(i, &element)) && element) {
                elements.push_back(readElement(element));
                element->Release();
            }
        }
    }
    for (IUnknown *object : {static_cast<IUnknown *>(found), static_cast<IUnknown *>(all),
                             static_cast<IUnknown *>(root), static_cast<IUnknown *>(automation)})
        if (object)
            object->Release();
    return elements;
}

} // namespace

class tst_UiAutomation : public WindowTest
{
    Q_OBJECT

public:
    // The windows platform, whose UI Automation provider is under test, whatever the environment.
    static void initMain() { qputenv("QT_QPA_PLATFORM", "windows"); }

private Q_SLOTS:
    void init() override;

    void fieldsGiveTheirTexts_data();
    void fieldsGiveTheirTexts();
    void stepperIsASpinnerOverTheRowCounts();
    void focusIsWhereTheWindowPutsIt_data();
    void focusIsWhereTheWindowPutsIt();

private:
    // Reads the window as UI Automation gives it now.
    [[nodiscard]] bool read();
    // The one element whose AutomationId ends in the control's object name.
    const Element *element(const QString &control) const;
    // The element's value as the Value pattern gives it: its text for a field.
    QString valueOf(const Element &element) const;
    // The interface whose value and range the element's patterns give.
    QAccessibleInterface *accessibleOf(const Element &element) const;

    std::vector<Element> elements;
};

void tst_UiAutomation::init()
{
    WindowTest::init();
    elements.clear();
}

bool tst_UiAutomation::read()
{
    // UI Automation's client waits for the window's thread to answer it, and so asks from a
    // thread of its own, while the window's goes on taking messages.
    const HWND window = reinterpret_cast<HWND>(d->form->winId());
    std::atomic<bool> done = false;
    std::vector<Element> read;
    std::thread client([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        read = readElements(window);
        CoUninitialize();
        done = true;
    });
    const bool answered = QTest::qWaitFor([&] { return done.load(); }, 30000);
    client.join();
    elements = std::move(read);
    return answered && !elements.empty();
}

const Element *tst_UiAutomation::element(const QString &control) const
{
    const Element *found = nullptr;
    for (const Element &element : elements) {
        if (element.automationId.endsWith(QLatin1Char('.') + control)) {
            if (found)
                return nullptr;
            found = &element;
        }
    }
    return found;
}

QAccessibleInterface *tst_UiAutomation::accessibleOf(const Element &element) const
{
    return element.accessibleId ? QAccessible::accessibleInterface(element.accessibleId) : nullptr;
}

QString tst_UiAutomation::valueOf(const Element &element) const
{
    if (element.value.isValid())
        return element.value.toString();
    QAccessibleInterface *accessible = accessibleOf(element);
    return accessible ? accessible->text(QAccessible::Value) : QStringLiteral("(no value)");
}

void tst_UiAutomation::fieldsGiveTheirTexts_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // GEHEIMNACHRICHT over three rows: the result, the counts and the row count, and with the
    // tables shown each row, the two below the rows used empty.
    QTest::newRow("result") << "result"
                            << "Edit6"
                            << "GENHCEIARHHMCIT";
    QTest::newRow("character count") << "result"
                                     << "Edit2"
                                     << "15";
    QTest::newRow("block length") << "result"
                                  << "Edit3"
                                  << "5";
    QTest::newRow("row count") << "result"
                               << "Edit4"
                               << "3";
    const char *const rows[] = {"GENHC", "EIARH", "HMCIT", "", ""};
    for (int row = 0; row < 5; ++row)
        QTest::addRow("block row %d", row + 1)
            << "tables" << QStringLiteral("Edit%1").arg(row + 7) << QString::fromLatin1(rows[row]);
    // Before any run.
    QTest::newRow("counts at the start") << "setup"
                                         << "Edit2"
                                         << "0";
    QTest::newRow("empty text field") << "setup"
                                      << "Edit1" << QString();
}

void tst_UiAutomation::fieldsGiveTheirTexts()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QVERIFY(d->enterView(view));
    QVERIFY(read());

    const Element *field = element(control);
    QVERIFY2(field, qPrintable(control + QLatin1String(": no element, or more than one")));
    QCOMPARE(field->type, UIA_EditControlTypeId);
    // The element is that field's, and gives what it shows.
    QAccessibleInterface *accessible = accessibleOf(*field);
    QVERIFY(accessible);
    QCOMPARE(accessible->object(), d->control(control.toLatin1().constData()));
    QCOMPARE(valueOf(*field), text);
    QCOMPARE(valueOf(*field), d->text(control.toLatin1().constData()));
}

// The stepper is a spinner whose value is the row count, 2 to 5, and follows its arrows.
void tst_UiAutomation::stepperIsASpinnerOverTheRowCounts()
{
    QVERIFY(read());
    const Element *stepper = element(QStringLiteral("UpDown1"));
    QVERIFY(stepper);
    QCOMPARE(stepper->type, UIA_SpinnerControlTypeId);
    QCOMPARE(stepper->name, QStringLiteral("Zeilenzahl einstellen"));
    QAccessibleInterface *accessible = accessibleOf(*stepper);
    QVERIFY(accessible);
    QCOMPARE(accessible->object(), d->control("UpDown1"));
    QAccessibleValueInterface *range = accessible->valueInterface();
    QVERIFY(range);
    QCOMPARE(stepper->minimum.isValid() ? stepper->minimum : range->minimumValue(), QVariant(2));
    QCOMPARE(stepper->maximum.isValid() ? stepper->maximum : range->maximumValue(), QVariant(5));
    QCOMPARE(valueOf(*stepper), QStringLiteral("2"));

    QVERIFY(d->step(btNext));
    QVERIFY(d->step(btNext));
    QVERIFY(read());
    stepper = element(QStringLiteral("UpDown1"));
    QVERIFY(stepper);
    QCOMPARE(valueOf(*stepper), QStringLiteral("4"));
    QCOMPARE(range->currentValue().toInt(), 4);
}

void tst_UiAutomation::focusIsWhereTheWindowPutsIt_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("control");

    QTest::newRow("at the start: the text field") << "setup"
                                                  << "Edit1";
    QTest::newRow("after a run: the result") << "result"
                                             << "Edit6";
    QTest::newRow("tables shown: their toggle") << "tables"
                                                << "BitBtn3";
    QTest::newRow("after a reset: the text field") << "reset"
                                                   << "Edit1";
}

// Where the focus is, as the element that says it has it: UI Automation's focused element itself
// is Wine's desktop under Wine 10, in this process or another.
void tst_UiAutomation::focusIsWhereTheWindowPutsIt()
{
    QFETCH(QString, view);
    QFETCH(QString, control);
    if (view == QLatin1String("reset"))
        QVERIFY(d->enterView(QStringLiteral("result")) && d->click("BitBtn1"));
    else
        QVERIFY(d->enterView(view));
    QVERIFY(read());

    QStringList focused;
    for (const Element &element : elements)
        if (element.focus)
            focused << element.automationId;
    const Element *expected = element(control);
    QVERIFY(expected);
    QCOMPARE(focused, QStringList {expected->automationId});
}

QTEST_MAIN(tst_UiAutomation)
#include "tst_uiautomation.moc"
