// Where the window comes up on screens of several sizes and densities. A screen is fixed when the
// platform starts, so each case starts this program again, on an offscreen screen of its own, and
// reads where the window landed.
#include "StartUp.h"
#include "Unit1.h"
#include "WindowTest.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

constexpr char ReportFlag[] = "--report-placement";

// Shows the window as the program does, and prints its outer geometry once it is framed.
int reportPlacement(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QCoreApplication::processEvents();
    const QRect outer = form.frameGeometry();
    std::printf("%d %d %d %d\n", outer.x(), outer.y(), outer.width(), outer.height());
    return 0;
}

QByteArray screenConfig(const QRect &screen)
{
    const QJsonObject entry {
        {QStringLiteral("name"), QStringLiteral("test")},
        {QStringLiteral("x"), screen.x()},
        {QStringLiteral("y"), screen.y()},
        {QStringLiteral("width"), screen.width()},
        {QStringLiteral("height"), screen.height()},
        {QStringLiteral("logicalDpi"), 96},
        {QStringLiteral("logicalBaseDpi"), 96},
        {QStringLiteral("dpr"), 1},
    };
    return QJsonDocument(QJsonObject {{QStringLiteral("screens"), QJsonArray {entry}}}).toJson();
}

} // namespace

class tst_Placement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsToTheScreen_data();
    void keepsToTheScreen();
};

void tst_Placement::keepsToTheScreen_data()
{
    QTest::addColumn<QRect>("screen"); // in device pixels
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QPoint>("position"); // of the outer top-left corner, in logical pixels

    QTest::newRow("full HD: the designed place")
        << QRect(0, 0, 1920, 1080) << "1" << QPoint(252, 287);
    QTest::newRow("laptop 1366 x 768: up just enough")
        << QRect(0, 0, 1366, 768) << "1" << QPoint(252, 180);
    QTest::newRow("1280 x 1024: left just enough")
        << QRect(0, 0, 1280, 1024) << "1" << QPoint(231, 287);
    QTest::newRow("smaller than the window: its top-left corner")
        << QRect(0, 0, 1024, 576) << "1" << QPoint(0, 0);
    QTest::newRow("one side too small: that side's start")
        << QRect(0, 0, 1024, 1080) << "1" << QPoint(0, 287);
    QTest::newRow("screen away from the origin")
        << QRect(1920, 0, 1366, 768) << "1" << QPoint(1920, 180);
    QTest::newRow("twice the density, 1600 x 1000: its top-left corner")
        << QRect(0, 0, 1600, 1000) << "2" << QPoint(0, 0);
    QTest::newRow("twice the density, 2560 x 1600: in from both sides")
        << QRect(0, 0, 2560, 1600) << "2" << QPoint(231, 212);
    QTest::newRow("twice the density, 3840 x 2160: the designed place")
        << QRect(0, 0, 3840, 2160) << "2" << QPoint(252, 287);
}

// The window keeps its designed place where it fits there; otherwise it moves only as far as it
// takes to come inside the screen, and to its start along a side where it is larger. It is never
// resized to fit.
void tst_Placement::keepsToTheScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QString, scale);
    QFETCH(QPoint, position);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(screenConfig(screen));
    config.close();

    // Qt splits the platform's arguments at colons, so the file goes by a name relative to the
    // program's folder: a Windows path would break at its drive letter.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=screen.json"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QCoreApplication::applicationFilePath(), {QLatin1String(ReportFlag)});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);

    const QStringList numbers = QString::fromLatin1(program.readAllStandardOutput()).split(u' ');
    QCOMPARE(numbers.size(), 4);
    QCOMPARE(QPoint(numbers[0].toInt(), numbers[1].toInt()), position);
    QCOMPARE(QSize(numbers[2].toInt(), numbers[3].toInt()), QSize(1049, 588));
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], ReportFlag) == 0)
        return reportPlacement(argc, argv);
    useWidgetTestDefaults();
    QApplication app(argc, argv);
    tst_Placement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
