// Measures the window's text fields with long texts, through the event loop as a person meets
// them, each against a floor measured in the same process, in interleaved rounds: a plain
// QLineEdit of the same font, size and text, alone in a window of its own.
//  - A typed letter: with a text of 100,000, 1,000,000 and 10,000,000 characters in the pasted
//    text's field, the caret at its end and the field focused, a key press of a letter, posted as
//    the window system would deliver it, until the field has been painted with the letter in it
//    and the event loop is free again. Target: 16 ms, one frame, at every length.
//  - Idle: the process's CPU time over 3 s of an idle event loop, the caret blinking in a focused
//    field of 1,000,000 and 10,000,000 characters, as a share of one core; and the same in the
//    result field after a run of 10,000,000 characters, which has the focus then. Target: below
//    2 % of a core.
//  - A run of 10,000,000 characters from a key press on the run button to the result painted, and
//    its peak memory, with the block tables hidden and with them shown beforehand (their rows are
//    laid out only once they are to be seen, so the hidden run should cost less). Target: 0.15 s.
// It prints the median and the least of the rounds, for the window's field and for the floor, and
// the ratio of their medians. With --raw it prints one line per round instead, "FIGURE LENGTH
// field|floor VALUE", for scripts/bench-fields.sh to gather from several builds.
// Usage: bench_fields [--raw] [--only key|idle|result|run] [--length N] [ROUNDS]
//   (default 15 rounds, at most 3 at 10,000,000 characters and 3 of idle time; runs on the
//   offscreen platform; the CPU and memory figures need Linux)
#include "StartUp.h"
#include "WindowBench.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>
#ifdef __linux__
#include <ctime>
#endif

namespace {

using namespace bench;

// A text as one might paste it: letters, umlauts and ß, accented and Greek letters, the euro
// sign, spaces and punctuation.
QString fieldText(int length)
{
    return repeatedText(U"Der Gartenzaun über Öl, Fuß: Café für 5 € und αβγ. ", length);
}

// The CPU time the process has taken so far, in seconds, all its threads together; NaN where it
// cannot be read.
double processCpuSeconds()
{
#ifdef __linux__
    timespec now {};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) == 0)
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
#endif
    return std::numeric_limits<double>::quiet_NaN();
}

// Counts a widget's paints, to show that the caret blinked while the loop idled.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget)
        : m_widget(widget)
    {
        m_widget->installEventFilter(this);
    }
    ~PaintCount() override { m_widget->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    QWidget *m_widget;
    int m_count = 0;
};

class FieldBench : public WindowBench
{
public:
    FieldBench()
    {
        // The floor's field where the pasted text's field is in the window, as large, in a window
        // as large.
        m_floorWindow.resize(form.size());
        m_floorField->setMaxLength(std::numeric_limits<int>::max());
        showExposed(m_floorWindow);
    }

    // The pasted text's field holds the text, and the floor's field the same text in the same
    // font (the field picks its font by its text) and place.
    void prepareTyping(const QString &text)
    {
        prepareRun(text);
        TEdit *const field = edit("Edit5");
        m_floorField->setGeometry(QRect(field->mapTo(&form, QPoint()), field->size()));
        m_floorField->setFont(field->font());
        m_floorField->setText(text);
        repaint();
        settle();
    }

    TEdit *field() const { return edit("Edit5"); }
    QLineEdit *floorField() const { return m_floorField; }
    QWidget &floorWindow() { return m_floorWindow; }

    // A letter typed at the end of the focused field: from the key press to the field painted with
    // it and the loop free. The field keeps the letter: each round's text is longer by one than
    // the last, which takes nothing measurable from it and saves laying out the text once more to
    // take the letter back.
    template<class Field>
    static double typeLetter(QWidget &window, Field *field)
    {
        focus(window, field);
        const qsizetype before = field->text().size();
        LoopWatch watch;
        const auto [milliseconds, gap] = watch.run(
            field, [&window] { postKey(window.windowHandle(), Qt::Key_X, QStringLiteral("x")); },
            [field, before] { return field->text().size() == before + 1; });
        return milliseconds;
    }

    // The process's CPU time over three seconds of the idle event loop, as a share of one core, the
    // focus in field. Counts the field's paints into paints.
    template<class Field>
    static double idleCpu(QWidget &window, Field *field, int &paints)
    {
        focus(window, field);
        const PaintCount count(field);
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const double start = processCpuSeconds();
        wall.start();
        loop.exec();
        const double cpu = processCpuSeconds() - start;
        paints += count.count();
        return cpu / (double(wall.nsecsElapsed()) / 1e9);
    }

    // A run with the block tables shown or hidden. The tables are shown from the setup view, as a
    // person does it with their button before the run (it works once there has been a run).
    Cost measureRunWithTables(const QString &text, bool shown)
    {
        prepareRun(text);
        if (shown)
            control<QPushButton>("BitBtn3")->click();
        repaint();
        if (control<QGroupBox>("GroupBox2")->isVisible() != shown) {
            std::fputs("the block tables cannot be shown before a run\n", stderr);
            std::exit(1);
        }
        const Cost cost = measureRun();
        if (form.blockRowFields()[0]->text().isEmpty() == shown) {
            std::fputs("the block rows are not filled as the tables are shown\n", stderr);
            std::exit(1);
        }
        return cost;
    }

    // The result field after a run has the focus: the idle time there.
    double idleAfterRun(const QString &text, int &paints)
    {
        activate(form);
        prepareRun(text);
        measureRun();
        TEdit *const result = edit("Edit6");
        if (!result->hasFocus()) {
            std::fputs("the result field has no focus after a run\n", stderr);
            std::exit(1);
        }
        return idleCpu(form, result, paints);
    }

    // The window made the active one, as a click into it makes it.
    static void activate(QWidget &window)
    {
        window.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QGuiApplication::focusWindow() != window.windowHandle()) {
            if (waited.elapsed() > 10000) {
                std::fputs("a window does not become active\n", stderr);
                std::exit(1);
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
    }

private:
    // The window active and the field focused, with the caret at the end, as a person leaves it
    // after clicking behind the text. The focus in a window that is not active would not show.
    template<class Field>
    static void focus(QWidget &window, Field *field)
    {
        activate(window);
        field->setFocus(Qt::MouseFocusReason);
        field->end(false);
        repaint();
        settle();
    }

    QWidget m_floorWindow;
    QLineEdit *m_floorField = new QLineEdit(&m_floorWindow);
};

// The rounds of every figure, gathered and printed.
class Report
{
public:
    explicit Report(bool raw)
        : m_raw(raw)
    {
    }

    void add(const char *figure, int length, bool floor, double value)
    {
        if (m_raw) {
            std::printf("%s %d %s %.6g\n", figure, length, floor ? "floor" : "field", value);
            std::fflush(stdout);
        }
        (floor ? m_floors : m_fields)[figure].push_back(value);
    }

    // The figure's median and least, for the field and the floor (if it has one), their ratio and
    // whether the field's median meets the target (if there is one), then forgets the rounds.
    void print(const char *figure, const char *label, double scale, const char *unit,
               double target = 0)
    {
        if (m_raw) {
            m_fields.erase(figure);
            m_floors.erase(figure);
            return;
        }
        const std::vector<double> field = m_fields[figure], floor = m_floors[figure];
        std::printf("  %-34s field %9.2f %s (least %9.2f)", label, median(field) * scale, unit,
                    least(field) * scale);
        if (!floor.empty())
            std::printf("   floor %9.2f %s (least %9.2f)   ratio %7.3f", median(floor) * scale,
                        unit, least(floor) * scale, median(field) / median(floor));
        if (target > 0)
            std::printf("   target %g %s: %s", target * scale, unit,
                        std::isnan(median(field))     ? "unknown"
                            : median(field) <= target ? "holds"
                                                      : "misses");
        std::printf("\n");
        std::fflush(stdout);
        m_fields.erase(figure);
        m_floors.erase(figure);
    }

    void heading(const char *text)
    {
        if (!m_raw) {
            std::printf("%s\n", text);
            std::fflush(stdout);
        }
    }

private:
    bool m_raw;
    std::map<std::string, std::vector<double>> m_fields, m_floors;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication();

    bool raw = false;
    std::string only;
    int onlyLength = 0;
    int iterations = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--raw") == 0)
            raw = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--length") == 0 && i + 1 < argc)
            onlyLength = std::max(1, std::atoi(argv[++i]));
        else
            iterations = std::max(1, std::atoi(argv[i]));
    }
    const auto wanted = [&](const char *part) {
        return only.empty() || only == part;
    };
    const auto lengths = [&](std::vector<int> all) {
        return onlyLength ? std::vector<int> {onlyLength} : all;
    };
    const auto rounds = [&](int length) {
        return length >= 10000000 ? std::min(iterations, 3) : iterations;
    };

    FieldBench bench;
    Report report(raw);

    if (wanted("key")) {
        report.heading("A letter typed at the end of the focused field, from the key press to the "
                       "field painted with it and the event loop free (ms):");
        // Once each unmeasured, so that fonts and caches are warm: with a short text, which does
        // that as well as a long one and in no time.
        bench.prepareTyping(fieldText(1000));
        FieldBench::typeLetter(bench.form, bench.field());
        FieldBench::typeLetter(bench.floorWindow(), bench.floorField());
        for (const int length : lengths({100000, 1000000, 10000000})) {
            bench.prepareTyping(fieldText(length));
            for (int i = 0; i < rounds(length); ++i) {
                report.add("key", length, false, FieldBench::typeLetter(bench.form, bench.field()));
                report.add("key", length, true,
                           FieldBench::typeLetter(bench.floorWindow(), bench.floorField()));
            }
            const std::string label = std::to_string(length) + " characters";
            report.print("key", label.c_str(), 1, "ms", 16);
        }
    }

    // The caret must have blinked in both fields, or the idle time is not that of a focused field.
    int fieldPaints = 0, floorPaints = 0;
    const auto idleRounds = [&](const char *figure, int length, const std::string &label,
                                const std::function<double()> &field) {
        for (int i = 0; i < std::min(iterations, 3); ++i) {
            report.add(figure, length, false, field());
            report.add(figure, length, true,
                       FieldBench::idleCpu(bench.floorWindow(), bench.floorField(), floorPaints));
        }
        report.print(figure, label.c_str(), 100, "%", 0.02);
    };
    if (wanted("idle") || wanted("result"))
        report.heading("CPU time over 3 s of the idle event loop, the caret blinking in the "
                       "focused field, as a share of one core (%):");
    if (wanted("idle")) {
        for (const int length : lengths({1000000, 10000000})) {
            bench.prepareTyping(fieldText(length));
            idleRounds("idle", length, std::to_string(length) + " characters",
                       [&] { return FieldBench::idleCpu(bench.form, bench.field(), fieldPaints); });
        }
    }
    // The floor holds the pasted text, as long as the result.
    if (wanted("result")) {
        const int length = lengths({10000000}).front();
        const QString text = fieldText(length);
        bench.prepareTyping(text);
        idleRounds("idle-result", length, "result after a run of " + std::to_string(length),
                   [&] { return bench.idleAfterRun(text, fieldPaints); });
    }
    if (wanted("idle") || wanted("result")) {
        if (!raw)
            std::printf("  (paints of the focused fields meanwhile, the caret's: field %d, floor "
                        "%d)\n",
                        fieldPaints, floorPaints);
        if (fieldPaints == 0 || floorPaints == 0) {
            std::fputs("the caret did not blink: the idle time is not that of a focused field\n",
                       stderr);
            return 1;
        }
    }

    if (wanted("run")) {
        const int length = lengths({10000000}).front();
        const QString text = fieldText(length);
        report.heading(("A run of " + std::to_string(length)
                        + " characters, from a key press on the run button to the result "
                          "painted and the event loop free, the block tables hidden and shown:")
                           .c_str());
        // The run in the active window, as a person starts it, without the floor's long text
        // beside it: left as the other parts leave them, the runs took half as long again as
        // alone.
        bench.floorField()->clear();
        FieldBench::activate(bench.form);
        // Once unmeasured: it warms the caches and lets the tables' button work in the setup view.
        bench.prepareRun(text);
        bench.measureRun();
        std::vector<double> hiddenMs, hiddenMib, shownMs, shownMib;
        for (int i = 0; i < rounds(length); ++i) {
            const Cost hidden = bench.measureRunWithTables(text, false);
            const Cost shown = bench.measureRunWithTables(text, true);
            hiddenMs.push_back(hidden.milliseconds);
            hiddenMib.push_back(hidden.bytes / (1 << 20));
            shownMs.push_back(shown.milliseconds);
            shownMib.push_back(shown.bytes / (1 << 20));
            report.add("run-ms", length, false, hidden.milliseconds);
            report.add("run-mib", length, false, hidden.bytes / (1 << 20));
            report.add("run-shown-ms", length, false, shown.milliseconds);
            report.add("run-shown-mib", length, false, shown.bytes / (1 << 20));
        }
        report.print("run-ms", "time, tables hidden", 1, "ms", 150);
        report.print("run-mib", "peak memory, tables hidden", 1, "MiB");
        report.print("run-shown-ms", "time, tables shown", 1, "ms");
        report.print("run-shown-mib", "peak memory, tables shown", 1, "MiB");
        if (!raw)
            std::printf("  hidden against shown: time %.3f, peak memory %.3f (medians)\n",
                        median(hiddenMs) / median(shownMs), median(hiddenMib) / median(shownMib));
    }
    return 0;
}
