// Ends the event loop once a window has painted for the first time, so that a start-up can be
// timed from outside as the life of the process.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

class QuitOnFirstPaint final : public QObject
{
public:
    explicit QuitOnFirstPaint(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
        // A window that never paints must not hold up the runner.
        QTimer::singleShot(20000, this, [] {
            std::fputs("no paint within 20 s\n", stderr);
            std::exit(3);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the children paint and the frame reaches the screen first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};
