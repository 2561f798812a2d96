// Writes the README's pictures of the window: the setup view with GEHEIMNACHRICHT typed and three
// rows chosen, and the result of enciphering it with the block tables shown. It stops with an
// error if the window shows another result than the README explains.
// Usage: gartenzaun-screenshots FOLDER (scripts/screenshots.sh runs it on the offscreen platform)
#include "TUpDown.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>

namespace {

template<class T = QWidget>
T *control(const TForm1 &form, const char *name)
{
    T *found = form.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the window has no control %s", name);
    return found;
}

// Types the letters into the field one key at a time, as the keyboard would.
void type(QWidget *field, const QString &letters)
{
    for (const QChar letter : letters) {
        const int key = Qt::Key_A + (letter.unicode() - u'A');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(field, &release);
    }
}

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

    TForm1 form;
    form.show();
    QApplication::processEvents();

    auto *text = control<QLineEdit>(form, "Edit1");
    text->setFocus();
    type(text, QStringLiteral("GEHEIMNACHRICHT"));
    control<TUpDown>(form, "UpDown1")->arrow(btNext)->click();
    if (!save(form, folder, QStringLiteral("setup-view.png")))
        return 1;

    control<QPushButton>(form, "Button1")->click();
    control<QPushButton>(form, "BitBtn3")->click();
    const QString result = control<QLineEdit>(form, "Edit6")->text();
    if (result != QLatin1String("GENHCEIARHHMCIT")) {
        std::fprintf(stderr, "the window enciphers to %s, the README says GENHCEIARHHMCIT\n",
                     qPrintable(result));
        return 1;
    }
    return save(form, folder, QStringLiteral("result-view.png")) ? 0 : 1;
}
