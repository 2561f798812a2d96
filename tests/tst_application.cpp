// The application's message box and its windows that stay on top.
#ifdef _WIN32
// Its MessageBox macro must not rename the application's own message box.
#include <windows.h>
#endif
#include "Application.h"
#include "ControlTest.h"
#include "MessageBoxes.h"

#include <QMessageBox>
#include <QTest>

class tst_Application : public ControlTest
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxHasTextTitleAndOneOkButton();
    void messageBoxBelongsToTheShownWindow_data();
    void messageBoxBelongsToTheShownWindow();
    void topMostsAreLoweredAroundTheBox();
};

void tst_Application::messageBoxHasTextTitleAndOneOkButton()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Critical;
    int buttonCount = 0;
    QObject answering; // dies before what the answer writes to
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
void tst_Application::messageBoxBelongsToTheShownWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active window") << true;
    QTest::newRow("no active window") << false;
}

void tst_Application::messageBoxBelongsToTheShownWindow()
{
    QFETCH(bool, active);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    if (!active) {
        // As a platform that reports no active window does; Qt 6.8 marks the call deprecated for
        // programs, which should ask for a window to be activated instead.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QT_WARNING_POP
        QVERIFY(!QApplication::activeWindow());
    }

    const QWidget *owner = nullptr;
    QObject answering; // dies before what the answer writes to
    pressOkOnNextMessageBox(&answering,
                            [&](const QMessageBox &box) { owner = box.parentWidget(); });
    Application::MessageBox(QStringLiteral("Nachricht"), QStringLiteral("Titel"));
    QCOMPARE(owner, m_window.get());
}

void tst_Application::topMostsAreLoweredAroundTheBox()
{
    QWidget onTop;
    onTop.setWindowFlag(Qt::WindowStaysOnTopHint);
    onTop.show();
    m_window->show();
    const auto staysOnTop = [&] {
        return onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };

    Application::NormalizeTopMosts();
    QVERIFY(!staysOnTop());
    Application::NormalizeTopMosts();
    Application::RestoreTopMosts();
    QVERIFY2(!staysOnTop(), "restored before the outermost restore");
    Application::RestoreTopMosts();
    QVERIFY(staysOnTop());
    QVERIFY(onTop.isVisible());
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // An unmatched restore changes nothing.
    Application::RestoreTopMosts();
    QVERIFY(staysOnTop());
}

QTEST_MAIN(tst_Application)
#include "tst_application.moc"
