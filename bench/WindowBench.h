// What the window's benchmarks share: the memory of the process, a watch over the event loop from
// a posted step to a paint, and the window driven through a run as a person drives it.
#pragma once

#include "TEdit.h"
#include "TRadioGroup.h"
#include "Unit1.h"
#include "WindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bench {

// Resident memory in bytes: now, and at its peak since the peak was last reset. Linux keeps both
// per process and resets the peak on request; elsewhere they read 0.
class Memory
{
public:
    static double current() { return field("VmRSS:"); }
    static double peak() { return field("VmHWM:"); }
    static void resetPeak()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
    }

private:
    static double field(const char *name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toDouble() * 1024;
        }
        return 0;
    }
};

// What one step took: its time, the longest the event loop was held up meanwhile, and the memory
// it took at its peak beyond what was there before.
struct Cost
{
    double milliseconds = 0;
    double longestGap = 0;
    double bytes = 0;
};

// Runs the event loop from a posted step until a widget has been painted as the step leaves it and
// the loop has come round to a timer again, with a timer ticking every millisecond meanwhile.
class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_ticks.setInterval(1);
        m_ticks.setTimerType(Qt::PreciseTimer);
        connect(&m_ticks, &QTimer::timeout, this, &LoopWatch::tick);
    }

    // Posts the step and returns the milliseconds to the free loop and the longest gap. A paint of
    // widget counts once done says that it shows what the step leaves.
    std::pair<double, double> run(QWidget *widget, const std::function<void()> &post,
                                  std::function<bool()> done)
    {
        m_widget = widget;
        m_done = std::move(done);
        m_painted = false;
        m_longestGap = 0;
        m_widget->installEventFilter(this);
        m_ticks.start();
        m_clock.start();
        m_lastTick = 0;
        post();
        m_loop.exec();
        m_ticks.stop();
        m_widget->removeEventFilter(this);
        return {double(m_end) / 1e6, double(m_longestGap) / 1e6};
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_done())
            m_painted = true;
        return false;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestGap = std::max(m_longestGap, now - m_lastTick);
        m_lastTick = now;
        if (m_painted) {
            m_end = now;
            m_loop.quit();
        } else if (now > MaxStep) {
            // A step that never ends in the paint looked for must not hold up the runner.
            std::fputs("no paint of the step's outcome within two minutes\n", stderr);
            std::exit(3);
        }
    }

    static constexpr qint64 MaxStep = 120'000'000'000;

    QWidget *m_widget = nullptr;
    std::function<bool()> m_done;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    QEventLoop m_loop;
    qint64 m_lastTick = 0;
    qint64 m_longestGap = 0;
    qint64 m_end = 0;
    bool m_painted = false;
};

// A text as one might paste it: the cycle of characters given, over and over, to the length.
inline QString repeatedText(std::u32string_view cycle, int length)
{
    std::u32string text(std::size_t(length), U' ');
    for (int i = 0; i < length; ++i)
        text[std::size_t(i)] = cycle[std::size_t(i) % cycle.size()];
    return QString::fromStdU32String(text);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double least(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

// Delivers what the changes asked for, the repaint included, as the event loop would.
inline void repaint()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Hands the memory freed so far back to the system, so that every timed step finds the allocator
// as the others do. Otherwise whether the free memory at the top of the heap was returned or kept
// alternates from one step to the next, and with it whether the step pays for fresh pages: a
// difference of a fifth of a 65,535-character run.
inline void settle()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Shows a window and waits until it can be painted.
inline void showExposed(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    repaint();
}

// Posts a key pressed and let go, with the text it types, to target, as the window system hands
// them over.
inline void postKey(QObject *target, Qt::Key key, const QString &text)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// The window, shown, and driven through a run as a person drives it.
class WindowBench
{
public:
    WindowBench() { showExposed(form); }

    // The setup view as a person leaves it before a run: reset, the pasted source chosen and a
    // text in its field.
    void prepareRun(const QString &text)
    {
        control<QPushButton>("BitBtn1")->click();
        control<TRadioGroup>("RadioGroup2")->findChildren<QRadioButton *>().value(1)->click();
        edit("Edit5")->setText(text);
        repaint();
        settle();
    }

    // A run from a key press on the run button to the result painted and the loop free. The block
    // rows of the last run are emptied first, untimed, as the run empties them before it takes
    // any memory: so the memory before the run is what a run's floor starts from.
    Cost measureRun()
    {
        for (TEdit *row : form.blockRowFields())
            row->setText(QString());
        repaint();
        settle();
        const double before = Memory::current();
        Memory::resetPeak();

        // Space on the run button, pressed and let go, as the window system hands them over.
        QPushButton *const button = control<QPushButton>("Button1");
        TEdit *const result = edit("Edit6");
        const auto [milliseconds, gap] = m_watch.run(
            result, [button] { postKey(button, Qt::Key_Space, QStringLiteral(" ")); },
            [result] { return !result->text().isEmpty(); });
        return {milliseconds, gap, Memory::peak() - before};
    }

    template<class T = QWidget>
    T *control(const char *name) const
    {
        return findControl<T>(form, name);
    }
    // The window's fields, whose text() and setText() stand for a line edit's: through a QLineEdit
    // pointer they would reach only the line edit's own text.
    TEdit *edit(const char *name) const { return control<TEdit>(name); }

    TForm1 form;

protected:
    LoopWatch m_watch;
};

} // namespace bench
