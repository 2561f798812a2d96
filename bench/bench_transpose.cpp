// Times Transpose in both directions against a floor measured in the same run: two fresh copies of
// the text, which is what any implementation has to write (the result and the block rows). After
// the run it prints each case's time per character, its ratio to the floor, how both spread from
// the shortest text to the longest, and the heap a run needs beyond its outputs.

#include "Transpose.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Heap bookkeeping for the working-storage figure. Every block also starts on a 64-byte boundary:
// glibc's memcpy copies up to twenty times slower on this kind of processor when the destination
// lies 1 to 31 bytes after the source modulo 4096, and with malloc's 16-byte alignment whether the
// floor's copies hit that would depend on where the heap happens to put the blocks. With 64-byte
// blocks the text and its copies are always a multiple of 64 bytes apart, which copies at full
// speed. Transpose gets its blocks the same way, so its one whole copy (the block rows of a
// deciphering run) is timed on the same terms as the floor's.
constexpr std::size_t BlockAlignment = 64;
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

// In front of each block: the size asked for and where malloc's block starts.
struct Header
{
    std::size_t size;
    void *block;
};

void *allocate(std::size_t size)
{
    void *block = std::malloc(size + sizeof(Header) + BlockAlignment);
    if (!block)
        throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block) + sizeof(Header);
    void *pointer = reinterpret_cast<void *>((start + BlockAlignment - 1) & ~(BlockAlignment - 1));
    static_cast<Header *>(pointer)[-1] = {size, block};
    liveBytes += size;
    peakBytes = std::max(peakBytes, liveBytes);
    return pointer;
}

void release(void *pointer) noexcept
{
    if (!pointer)
        return;
    const Header header = static_cast<Header *>(pointer)[-1];
    liveBytes -= header.size;
    std::free(header.block);
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void *pointer) noexcept
{
    release(pointer);
}
void operator delete[](void *pointer) noexcept
{
    release(pointer);
}
void operator delete(void *pointer, std::size_t) noexcept
{
    release(pointer);
}
void operator delete[](void *pointer, std::size_t) noexcept
{
    release(pointer);
}

namespace {

const std::vector<std::size_t> Lengths = {1'000, 65'535, 100'000, 10'000'000};
// The lengths with a target of their own: the shortest, where allocating weighs most, the longest
// text of the table's design, and the longest, where memory bandwidth is all.
constexpr std::size_t ShortLength = 1'000;
constexpr std::size_t TargetLength = 65'535;
constexpr int Repetitions = 5;

struct Case
{
    const char *name;
    int rowCount;
    TDirection direction;
};
const std::vector<Case> Cases = {
    {"encipher/2", 2, drEncipher},
    {"encipher/5", 5, drEncipher},
    {"decipher/2", 2, drDecipher},
    {"decipher/5", 5, drDecipher},
};
const char *const FloorName = "floor";

const std::u32string &textOfLength(std::size_t length)
{
    static std::map<std::size_t, std::u32string> texts;
    std::u32string &text = texts[length];
    if (text.size() != length) {
        text.resize(length);
        std::uint32_t state = 2463534242u;
        for (char32_t &ch : text) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            ch = U"ABCDEFGHIJKLMNOPQRSTUVWXYZäöüß 😀"[state % 32];
        }
    }
    return text;
}

std::string caseKey(const std::string &name, std::size_t length)
{
    return name + "/chars:" + std::to_string(length);
}

void floorCopies(benchmark::State &state, std::size_t length)
{
    const std::u32string &text = textOfLength(length);
    for (auto _ : state) {
        std::u32string result(text);
        std::u32string rows(text);
        benchmark::DoNotOptimize(result.data());
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
}

void transpose(benchmark::State &state, Case c, std::size_t length)
{
    const std::u32string &text = textOfLength(length);
    for (auto _ : state) {
        TRunResult run = Transpose(text, c.rowCount, c.direction);
        benchmark::DoNotOptimize(run.ResultText.data());
        benchmark::DoNotOptimize(run.TableText.data());
        benchmark::ClobberMemory();
    }
}

// A run that did not measure: Benchmark 1.7 flags an error, 1.8 and later say it was skipped.
template<typename Run>
bool measuredNothing(const Run &run)
{
    if constexpr (requires { run.skipped; })
        return bool(run.skipped);
    else
        return run.error_occurred;
}

// Keeps the console output and remembers each benchmark's times for the summary.
class Collector : public benchmark::ConsoleReporter
{
public:
    Collector()
        : ConsoleReporter(OO_Tabular)
    {
    }

    std::map<std::string, double> medianSeconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (measuredNothing(run))
                continue;
            const double seconds
                = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianSeconds[run.run_name.function_name] = seconds;
        }
    }
};

// Heap bytes that one run holds at its peak beyond the characters it hands back.
double workingStorageRatio(const Case &c, std::size_t length)
{
    const std::u32string &text = textOfLength(length);
    const std::size_t before = liveBytes;
    peakBytes = liveBytes;
    const TRunResult run = Transpose(text, c.rowCount, c.direction);
    const std::size_t outputBytes
        = (run.ResultText.size() + run.TableText.size()) * sizeof(char32_t);
    const double beyond = double(peakBytes - before) - double(outputBytes);
    return beyond / double(length * sizeof(char32_t));
}

void printSummary(const Collector &collector)
{
    auto nsPerChar = [&](const std::string &name, std::size_t length) {
        return collector.medianSeconds.at(caseKey(name, length)) * 1e9 / double(length);
    };
    std::vector<std::string> names = {FloorName};
    for (const Case &c : Cases)
        names.push_back(c.name);
    for (const std::size_t length : Lengths) {
        for (const std::string &name : names) {
            if (!collector.medianSeconds.count(caseKey(name, length))) {
                std::printf("\nThe summary needs every benchmark; run without a filter.\n");
                return;
            }
        }
    }

    std::printf("\nTime per character (ns) and ratio to the floor (median of the repetitions)\n");
    std::printf("%-12s %10s", "chars", FloorName);
    for (const Case &c : Cases)
        std::printf(" %12s %6s", c.name, "ratio");
    std::printf("\n");

    bool ratiosAtShortLength = true, ratiosAtTargetLength = true, ratiosAtLongest = true,
         perCharFlat = true, ratioFlat = true;
    const std::size_t longest = Lengths.back();
    std::map<std::string, std::vector<double>> perChar, ratio;
    for (const std::size_t length : Lengths) {
        const double floor = nsPerChar(FloorName, length);
        perChar[FloorName].push_back(floor);
        std::printf("%-12zu %10.4f", length, floor);
        for (const Case &c : Cases) {
            const double t = nsPerChar(c.name, length);
            const double r = t / floor;
            perChar[c.name].push_back(t);
            ratio[c.name].push_back(r);
            std::printf(" %12.4f %6.2f", t, r);
            if (length == ShortLength)
                ratiosAtShortLength = ratiosAtShortLength && r <= 1.5;
            if (length == TargetLength)
                ratiosAtTargetLength = ratiosAtTargetLength && r <= 1.5;
            if (length == longest)
                ratiosAtLongest = ratiosAtLongest && r <= 1.0;
        }
        std::printf("\n");
    }
    auto spread = [](const std::vector<double> &v) {
        return *std::max_element(v.begin(), v.end()) / *std::min_element(v.begin(), v.end());
    };
    std::printf("\nSpread from %zu to %zu chars (largest / smallest)\n", Lengths.front(), longest);
    std::printf("%-12s %14s %14s\n", "", "time per char", "ratio to floor");
    std::printf("%-12s %14.2f %14s\n", FloorName, spread(perChar[FloorName]), "-");
    for (const Case &c : Cases) {
        std::printf("%-12s %14.2f %14.2f\n", c.name, spread(perChar[c.name]),
                    spread(ratio[c.name]));
        perCharFlat = perCharFlat && spread(perChar[c.name]) <= 1.5;
        ratioFlat = ratioFlat && spread(ratio[c.name]) <= 1.5;
    }

    std::printf(
        "\nHeap beyond the outputs at the peak of one run, per text size (bytes / bytes)\n");
    std::printf("%-12s", "chars");
    for (const Case &c : Cases)
        std::printf(" %12s", c.name);
    std::printf("\n");
    bool storageWithinText = true;
    for (const std::size_t length : Lengths) {
        std::printf("%-12zu", length);
        for (const Case &c : Cases) {
            const double r = workingStorageRatio(c, length);
            storageWithinText = storageWithinText && r <= 1.0;
            std::printf(" %12.3f", r);
        }
        std::printf("\n");
    }

    auto target = [](const std::string &label, bool met) {
        std::printf("  %-48s %s\n", label.c_str(), met ? "met" : "NOT MET");
    };
    const std::string sizes = std::to_string(Lengths.front()) + " to " + std::to_string(longest);
    std::printf("\nTargets\n");
    target("ratio <= 1.5 at " + std::to_string(ShortLength) + " chars", ratiosAtShortLength);
    target("ratio <= 1.5 at " + std::to_string(TargetLength) + " chars", ratiosAtTargetLength);
    target("ratio <= 1.0 at " + std::to_string(longest) + " chars", ratiosAtLongest);
    target("time per char within 1.5x, " + sizes, perCharFlat);
    target("heap beyond the outputs <= one text", storageWithinText);
    std::printf("  (the floor itself spreads %.2fx over %s; ratio to the floor within 1.5x there: "
                "%s)\n",
                spread(perChar[FloorName]), sizes.c_str(), ratioFlat ? "yes" : "no");
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Keep freed memory in the process. Otherwise glibc hands every block of a long text back to
    // the kernel on free and the next run pays a page fault per 4 KiB, which then outweighs the
    // copying and transposing that is to be measured.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
    // Repetitions with their median keep a passing hiccup of the machine out of the ratios.
    for (const std::size_t length : Lengths) {
        benchmark::RegisterBenchmark(caseKey(FloorName, length).c_str(), floorCopies, length)
            ->Repetitions(Repetitions)
            ->MinTime(0.1)
            ->DisplayAggregatesOnly();
        for (const Case &c : Cases)
            benchmark::RegisterBenchmark(caseKey(c.name, length).c_str(), transpose, c, length)
                ->Repetitions(Repetitions)
                ->MinTime(0.1)
                ->DisplayAggregatesOnly();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    printSummary(collector);
    return 0;
}
