#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

void pressOkOnNextMessageBox(const QObject *context,
                             std::function<void(const QMessageBox &box)> read)
{
    QTimer::singleShot(0, context, [read = std::move(read)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (read)
            read(*box);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            // Closed all the same, so that a test of a box without OK fails on what it checks
            // instead of waiting for the box.
            box->reject();
    });
}
