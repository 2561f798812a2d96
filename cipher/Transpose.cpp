#include "Transpose.h"

#include <type_traits>

namespace {

// The two loops below carry all the work. They take the row count as a template argument so that
// the compiler can unroll the inner loop and vectorise the interleaving, and each walks its input
// and its outputs front to back in a single pass, so that long texts stream through the cache.

// out[r * columns + c] = in[c * Rows + r]: split a column-major text into its rows.
template<int Rows>
void splitColumns(const char32_t *__restrict in, std::size_t columns, char32_t *__restrict out)
{
    for (std::size_t c = 0; c < columns; ++c) {
        for (int r = 0; r < Rows; ++r)
            out[r * columns + c] = in[c * Rows + r];
    }
}

// out[c * Rows + r] = in[r * columns + c]: weave the rows of a row-major text into columns.
template<int Rows>
void weaveColumns(const char32_t *__restrict in, std::size_t columns, char32_t *__restrict out)
{
    for (std::size_t c = 0; c < columns; ++c) {
        for (int r = 0; r < Rows; ++r)
            out[c * Rows + r] = in[r * columns + c];
    }
}

// Calls kernel with the row count, 2 to 5, as a compile-time constant.
template<class Kernel>
void withRowCount(int rowCount, Kernel kernel)
{
    switch (rowCount) {
    case 2:
        return kernel(std::integral_constant<int, 2>{});
    case 3:
        return kernel(std::integral_constant<int, 3>{});
    case 4:
        return kernel(std::integral_constant<int, 4>{});
    default:
        return kernel(std::integral_constant<int, 5>{});
    }
}

void encipher(std::u32string_view text, int rowCount, TRunResult &run)
{
    const std::size_t columns = run.BlockLength;
    run.ResultText.resize(columns * rowCount);
    withRowCount(rowCount, [&](auto rows) {
        splitColumns<rows>(text.data(), columns, run.ResultText.data());
    });
    // The result is the rows read one after another, so the rows are its slices.
    for (int r = 0; r < rowCount; ++r)
        run.BlockRows[r].assign(run.ResultText, r * columns, columns);
}

void decipher(std::u32string_view text, int rowCount, TRunResult &run)
{
    const std::size_t columns = run.BlockLength;
    run.ResultText.resize(columns * rowCount);
    withRowCount(rowCount, [&](auto rows) {
        weaveColumns<rows>(text.data(), columns, run.ResultText.data());
    });
    // The text is cut into pieces of one row each. The characters left over after the active
    // rows carry on into the rows below them, as far as the table reaches.
    for (int r = 0; r < MaxRowCount; ++r) {
        const std::size_t start = r * columns;
        if (start >= text.size())
            break;
        run.BlockRows[r].assign(text.substr(start, columns));
    }
}

} // namespace

TRunResult Transpose(std::u32string_view Text, int RowCount, TDirection Direction)
{
    TRunResult run;
    run.CharCount = Text.size();
    if (RowCount < 2 || RowCount > MaxRowCount
        || (Direction != drEncipher && Direction != drDecipher))
        return run;

    run.BlockLength = run.CharCount / RowCount;
    if (run.BlockLength == 0)
        return run;

    if (Direction == drEncipher)
        encipher(Text, RowCount, run);
    else
        decipher(Text, RowCount, run);
    return run;
}
