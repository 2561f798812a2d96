// libFuzzer target for Transpose. The input's first byte picks the row count (also outside 2 to 5)
// and the direction, the rest is the text, four bytes per character. Any broken law aborts.

#include "Transpose.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool law)
{
    if (!law)
        std::abort();
}

// Kernels that write past an output's end may hit its terminator before they hit a sanitizer.
bool terminated(const std::u32string &text)
{
    return text.c_str()[text.size()] == U'\0';
}

std::u32string joined(const TBlockTable &rows)
{
    std::u32string all;
    for (const std::u32string_view row : rows)
        all += row;
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Row counts -1 to 6 cover every valid one and the neighbours on both sides; the spare bit
    // gives the direction an invalid value now and then.
    const int rowCount = int(data[0] & 7) - 1;
    const auto direction = static_cast<TDirection>((data[0] >> 3) & 3);
    std::u32string text((size - 1) / sizeof(char32_t), U'\0');
    std::memcpy(text.data(), data + 1, text.size() * sizeof(char32_t));

    const TRunResult run = Transpose(text, rowCount, direction);
    const bool valid = rowCount >= 2 && rowCount <= MaxRowCount
        && (direction == drEncipher || direction == drDecipher);

    require(terminated(run.ResultText));
    require(terminated(run.TableText));
    const TBlockTable rows = run.BlockRows();
    require(run.CharCount == text.size());
    require(run.BlockLength == (valid ? text.size() / rowCount : 0));
    require(run.ResultText.size() == (valid ? rowCount * run.BlockLength : 0));
    if (!valid || run.BlockLength == 0) {
        require(run.ResultText.empty() && joined(rows).empty());
        return 0;
    }

    const std::size_t whole = rowCount * run.BlockLength;
    if (direction == drEncipher) {
        for (int r = 0; r < MaxRowCount; ++r)
            require(rows[r].size() == (r < rowCount ? run.BlockLength : 0));
        require(joined(rows) == run.ResultText);
        const TRunResult back = Transpose(run.ResultText, rowCount, drDecipher);
        require(back.ResultText == text.substr(0, whole));
        require(back.BlockRows() == rows);
    } else {
        // The block rows are the text cut into rows, as far as five rows reach.
        for (int r = 0; r < MaxRowCount; ++r) {
            const std::size_t start = std::min(text.size(), r * run.BlockLength);
            require(rows[r].size() == std::min(run.BlockLength, text.size() - start));
        }
        require(joined(rows) == text.substr(0, MaxRowCount * run.BlockLength));
        const TRunResult back = Transpose(run.ResultText, rowCount, drEncipher);
        require(back.ResultText == text.substr(0, whole));
    }
    return 0;
}
