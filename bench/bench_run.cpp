// Measures a run of the window through the event loop, as a person sees it: from a key press on
// the run button, posted as the window system would deliver it, to the moment the result has been
// painted and the loop is free again, against a floor measured in the same process: the texts a
// person sees after the run (the result and the counts; the block tables are hidden) set into
// their fields from a posted event, without the handler and the cipher, with the window in the
// state a run leaves it in. A timer ticks every millisecond meanwhile; the longest gap between two
// ticks is how long the window answered nothing. For a pasted text of 65,535, 100,000, 1,000,000
// and 10,000,000 characters it prints the medians of the time, the longest gap and the peak memory
// of a run and of the floor, and the least and the median of the rounds' ratios. Then it pastes a
// text and resets the window ten times over and prints the peak memory after each cycle against
// the peak after the first.
// Usage: bench_run [ITERATIONS]   (default 15 at each size, at most 3 at 10,000,000 characters;
// runs on the offscreen platform; the memory figures need Linux)
#include "StartUp.h"
#include "TRadioGroup.h"
#include "Transpose.h"
#include "WindowBench.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bench;

// A text as one might paste it: letters, umlauts, digits, spaces and punctuation.
QString pastedText(int length)
{
    return repeatedText(U"Der Gartenzaun, 1 Sägezahn: Öl über Fuß. ", length);
}

class Bench : public WindowBench
{
public:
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

    // The texts a person sees after the run are made as a run makes them, just before the timer
    // starts, so that the memory the fields find taken and free is what a run leaves them: the
    // result in its field, as one line edit holds it, and the two counts. The fields share the
    // texts they are given, so the floor's memory counts the texts' own bytes beside what the
    // fields take.
    Cost measureFloor(const QString &text)
    {
        QString count, blockLength, result;
        {
            const TRunResult run = Transpose(text.toStdU32String(), 2, drEncipher);
            count = QString::number(run.CharCount);
            blockLength = QString::number(run.BlockLength);
            result = QString::fromStdU32String(run.ResultText);
        }
        const double textBytes
            = double(count.size() + blockLength.size() + result.size()) * sizeof(QChar);
        settle();
        const double before = Memory::current();
        Memory::resetPeak();

        // The result field's own line edit, which lays out the whole text it is given.
        TEdit *const field = edit("Edit6");
        QLineEdit *const shown = field;
        const auto [milliseconds, gap] = m_watch.run(
            shown,
            [&] {
                QMetaObject::invokeMethod(
                    shown,
                    [&] {
                        edit("Edit2")->setText(count);
                        edit("Edit3")->setText(blockLength);
                        shown->setText(result);
                    },
                    Qt::QueuedConnection);
            },
            [field] { return !field->text().isEmpty(); });
        return {milliseconds, gap, Memory::peak() - before + textBytes};
    }

    // One cycle as a person goes through it: the pasted source chosen, the text pasted from the
    // clipboard into its field, the window reset. Returns the peak memory so far.
    double pasteAndReset()
    {
        control<TRadioGroup>("RadioGroup2")->findChildren<QRadioButton *>().value(1)->click();
        edit("Edit5")->paste();
        repaint();
        control<QPushButton>("BitBtn1")->click();
        repaint();
        return Memory::peak();
    }

    // What the window shows after a run, to check that the floor shows the same.
    QStringList outputs() const
    {
        QStringList texts;
        for (const char *name : {"Edit2", "Edit3", "Edit6"})
            texts << edit(name)->text();
        for (QWidget *widget : form.findChildren<QWidget *>())
            texts << widget->objectName() + (widget->isVisible() ? u'+' : u'-');
        return texts;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication();
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Bench bench;

    // Ten paste-and-reset cycles first, while the process has taken little memory yet.
    {
        const int length = 1000000;
        QGuiApplication::clipboard()->setText(pastedText(length));
        bench.prepareRun(QString());
        Memory::resetPeak();
        std::vector<double> peaks;
        for (int cycle = 0; cycle < 10; ++cycle)
            peaks.push_back(bench.pasteAndReset());
        QGuiApplication::clipboard()->clear();
        std::printf("Paste of %d characters and reset, ten times: peak memory after each cycle "
                    "against the first (%.1f MiB)\n ",
                    length, peaks.front() / (1 << 20));
        for (const double peak : peaks)
            std::printf(" %.3f", peak / peaks.front());
        std::printf("\n\n");
    }

    std::printf("Run from a key press on the run button to the result painted and the event loop "
                "free, against the result and the counts set from a posted event: the medians of "
                "the run and of that floor, their ratio, and the least and the median of each "
                "round's ratio to its own floor (rounds interleaved; the least is the one the "
                "machine's load disturbed least)\n");
    for (const int length : {65535, 100000, 1000000, 10000000}) {
        const QString text = pastedText(length);
        const int count = length >= 10000000 ? std::min(iterations, 3) : iterations;

        // Once each unmeasured, so that fonts and caches are warm and the fields hold what every
        // measured iteration finds in them; and the floor must show what the run shows.
        bench.prepareRun(text);
        bench.measureRun();
        const QStringList afterRun = bench.outputs();
        bench.prepareFloor(text);
        bench.measureFloor(text);
        if (bench.outputs() != afterRun) {
            std::fputs("the floor does not leave the window as a run does\n", stderr);
            return 1;
        }

        std::vector<Cost> runs, floors;
        for (int i = 0; i < count; ++i) {
            bench.prepareRun(text);
            runs.push_back(bench.measureRun());
            bench.prepareFloor(text);
            floors.push_back(bench.measureFloor(text));
        }
        std::printf("%9d characters, %d rounds:\n", length, count);
        const auto figure = [&](const char *name, double Cost::*field, double unit,
                                const char *unitName) {
            std::vector<double> run, floor, ratios;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                run.push_back(runs[i].*field / unit);
                floor.push_back(floors[i].*field / unit);
                ratios.push_back(runs[i].*field / floors[i].*field);
            }
            std::printf("  %-24s %10.2f %s %10.2f %s  ratio %6.3f   rounds: least %6.3f, median "
                        "%6.3f\n",
                        name, median(run), unitName, median(floor), unitName,
                        median(run) / median(floor),
                        *std::min_element(ratios.begin(), ratios.end()), median(ratios));
        };
        figure("press to painted, free", &Cost::milliseconds, 1, "ms ");
        figure("longest event-loop gap", &Cost::longestGap, 1, "ms ");
        figure("peak memory", &Cost::bytes, 1 << 20, "MiB");
        std::fflush(stdout);
    }
    return 0;
}
