// Writes the README's pictures of the window: the setup view with GEHEIMNACHRICHT typed and three
// rows chosen, and the result of enciphering it with the block tables shown. It stops with an
// error if the window shows another result than the README explains.
// Usage: gartenzaun-screenshots FOLDER (scripts/screenshots.sh runs it on the offscreen platform)
#include "StartUp.h"
#include "TUpDown.h"
#include "Unit1.h"
#include "WindowControls.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

bool save(TForm1 &form, const QDir &folder, const QString &file)
{
    QApplication::processEvents();
    const QString path = folder.filePath(file);
    if (form.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // A steady text cursor, so that the pictures come out the same on every run.
    QApplication::setCursorFlashTime(0);

    prepareApplication();
    TForm1 form;
    form.show();
    QApplication::processEvents();

    auto *text = findControl<QLineEdit>(form, "Edit1");
    text->setFocus();
    // One key at a time, as the keyboard types.
    QTest::keyClicks(text, QStringLiteral("GEHEIMNACHRICHT"));
    findControl<TUpDown>(form, "UpDown1")->arrow(btNext)->click();
    if (!save(form, folder, QStringLiteral("setup-view.png")))
        return 1;

    findControl<QPushButton>(form, "Button1")->click();
    findControl<QPushButton>(form, "BitBtn3")->click();
    const QString result = findControl<QLineEdit>(form, "Edit6")->text();
    if (result != QLatin1String("GENHCEIARHHMCIT")) {
        std::fprintf(stderr, "the window enciphers to %s, the README says GENHCEIARHHMCIT\n",
                     qPrintable(result));
        return 1;
    }
    return save(form, folder, QStringLiteral("result-view.png")) ? 0 : 1;
}
