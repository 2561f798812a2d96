// Times a run of the window, from the press of the run button to the repainted fields, against a
// floor measured in the same process: the same texts set into the same fields directly, without
// the handler and the cipher, with the window in the state a run leaves it in. Prints the medians
// and their ratio for a pasted text of 65,535 and of 1,000,000 characters.
// Usage: bench_run [ITERATIONS]   (default 15 at each size; runs on the offscreen platform)
#include "TRadioGroup.h"
#include "Transpose.h"
#include "Unit1.h"
#include "WindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// A text as one might paste it: letters, umlauts, digits, spaces and punctuation.
QString pastedText(int length)
{
    const std::u32string cycle = U"Der Gartenzaun, 1 Sägezahn: Öl über Fuß. ";
    std::u32string text(std::size_t(length), U' ');
    for (int i = 0; i < length; ++i)
        text[std::size_t(i)] = cycle[std::size_t(i) % cycle.size()];
    return QString::fromStdU32String(text);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class Bench
{
public:
    Bench()
    {
        form.show();
        while (!form.windowHandle() || !form.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        repaint();
    }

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

    double timeRun()
    {
        QElapsedTimer timer;
        timer.start();
        control<QPushButton>("Button1")->click();
        repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // The fields as a run has them just before it sets them, in the view a run leaves: the setup
    // view prepared as for a run, then shown and hidden as the run does, the outputs emptied.
    // (A field takes a text equal to its own for free, so they must not hold the texts yet.)
    void prepareFloor(const QString &text)
    {
        prepareRun(text);
        for (const char *name : {"StaticText4", "Edit6"})
            control(name)->show();
        for (const char *name :
             {"Button1", "RadioGroup1", "RadioGroup2", "Label1", "Label2", "Edit5", "Edit1"})
            control(name)->hide();
        control("BitBtn3")->setEnabled(true);
        repaint();
        settle();
        // Emptied last, as a run empties them just before it sets them: the memory that frees is
        // there to be taken again, as it is in a run.
        for (const char *name : {"Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"})
            edit(name)->setText(QString());
        repaint();
    }

    // The texts are made as a run makes them, just before the timer starts, so that the memory
    // the fields find taken and free is what a run leaves them.
    double timeFloor(const QString &text)
    {
        const TRunResult run = Transpose(text.toStdU32String(), 2, drEncipher);
        const QString count = QString::number(run.CharCount);
        const QString blockLength = QString::number(run.BlockLength);
        const QString result = QString::fromStdU32String(run.ResultText);
        std::array<QString, MaxRowCount> rows;
        for (int r = 0; r < MaxRowCount; ++r)
            rows[std::size_t(r)] = QString::fromStdU32String(run.BlockRows[std::size_t(r)]);
        const char *rowFields[] = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};

        QElapsedTimer timer;
        timer.start();
        edit("Edit2")->setText(count);
        edit("Edit3")->setText(blockLength);
        edit("Edit6")->setText(result);
        for (int r = 0; r < MaxRowCount; ++r)
            edit(rowFields[r])->setText(rows[std::size_t(r)]);
        repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // What the window shows after a run, to check that the floor shows the same.
    QStringList outputs() const
    {
        QStringList texts;
        for (const char *name :
             {"Edit2", "Edit3", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"})
            texts << edit(name)->text();
        for (QWidget *widget : form.findChildren<QWidget *>())
            texts << widget->objectName() + (widget->isVisible() ? u'+' : u'-');
        return texts;
    }

private:
    template<class T = QWidget>
    T *control(const char *name) const
    {
        return findControl<T>(form, name);
    }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }

    // Delivers what the changes asked for, the repaint included, as the event loop would.
    static void repaint()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Hands the memory freed so far back to the system, so that every timed step finds the
    // allocator as the others do. Otherwise whether the free memory at the top of the heap was
    // returned or kept alternates from one step to the next, and with it whether the step pays
    // for fresh pages: a difference of a fifth of a 65,535-character run.
    static void settle()
    {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    TForm1 form;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Bench bench;

    std::printf("Run from the press of the run button to the repainted fields, medians of %d\n",
                iterations);
    for (const int length : {65535, 1000000}) {
        const QString text = pastedText(length);

        // Once each untimed, so that fonts and caches are warm and the fields hold what every
        // timed iteration finds in them; and the floor must show what the run shows.
        bench.prepareRun(text);
        bench.timeRun();
        const QStringList afterRun = bench.outputs();
        bench.prepareFloor(text);
        bench.timeFloor(text);
        if (bench.outputs() != afterRun) {
            std::fputs("the floor does not leave the window as a run does\n", stderr);
            return 1;
        }

        std::vector<double> runs, floors;
        for (int i = 0; i < iterations; ++i) {
            bench.prepareRun(text);
            runs.push_back(bench.timeRun());
            bench.prepareFloor(text);
            floors.push_back(bench.timeFloor(text));
        }
        const double runMedian = median(runs), floorMedian = median(floors);
        std::printf("%9d characters: run %9.2f ms, fields set directly %9.2f ms, ratio %.3f\n",
                    length, runMedian, floorMedian, runMedian / floorMedian);
        std::fflush(stdout);
    }
    return 0;
}
