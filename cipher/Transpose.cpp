#include "Transpose.h"

#include <algorithm>
#include <array>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TRANSPOSE_SSE2 1
#endif

namespace {

// Enciphering writes the result's rows in place after resize has zeroed it (a string cannot grow
// without setting its characters); the block rows are views into the result then. Deciphering
// weaves a chunk of columns at a time into a buffer on the stack and appends it to the result, so
// that a long result is written once and not zeroed first; the block rows are the text itself,
// copied once. A chunk is 960 characters, whole columns for every row count and under 4 KiB:
// glibc's memcpy moves 4 KiB and more with rep movsb, which on some processors runs twenty times
// slower when the destination lies just past the source modulo 4096.
constexpr std::size_t ChunkCharacters = 960;

// The plain loops at the end of splitColumns and weaveColumns define what each kernel computes;
// the SSE2 code below is only a faster way to the same result, and must match them.
//
// Compilers vectorise the strided loops over two or four rows on their own but not over three or
// five, so with SSE2 the kernels take four columns at a time through shuffles: two rows through
// one shuffle per vector, more rows through a 4x4 transpose. The scalar loops finish a chunk.
#ifdef TRANSPOSE_SSE2
using Lanes = __m128i;

Lanes load(const char32_t *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

void store(char32_t *at, Lanes lanes)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(at), lanes);
}

// Lane j of the i-th vector becomes lane i of the j-th. The vectors are named rather than an
// array so that they stay in registers without the optimiser having to unroll anything.
void transpose4(Lanes &v0, Lanes &v1, Lanes &v2, Lanes &v3)
{
    const Lanes t0 = _mm_unpacklo_epi32(v0, v1);
    const Lanes t1 = _mm_unpacklo_epi32(v2, v3);
    const Lanes t2 = _mm_unpackhi_epi32(v0, v1);
    const Lanes t3 = _mm_unpackhi_epi32(v2, v3);
    v0 = _mm_unpacklo_epi64(t0, t1);
    v1 = _mm_unpackhi_epi64(t0, t1);
    v2 = _mm_unpacklo_epi64(t2, t3);
    v3 = _mm_unpackhi_epi64(t2, t3);
}

// Two rows need no transpose: interleaving or separating two vectors is one shuffle per vector.
Lanes evenLanes(Lanes a, Lanes b)
{
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

Lanes oddLanes(Lanes a, Lanes b)
{
    return _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

#endif

// rows[r][c] = row r of column c of the text, which holds its columns one after the other.
template<int Rows>
void splitColumns(const char32_t *text, std::size_t columns, std::array<char32_t *, Rows> rows)
{
    std::size_t c = 0;
#ifdef TRANSPOSE_SSE2
    // A load takes four characters from the start of a column, reaching into the next column when
    // there are fewer rows, so the last column is left to the scalar loop.
    for (const std::size_t end = columns - 1; c + 4 <= end; c += 4) {
        const char32_t *const at = text + c * Rows;
        if constexpr (Rows == 2) {
            const Lanes a = load(at), b = load(at + 4);
            store(rows[0] + c, evenLanes(a, b));
            store(rows[1] + c, oddLanes(a, b));
        } else {
            Lanes v0 = load(at), v1 = load(at + Rows), v2 = load(at + 2 * Rows),
                  v3 = load(at + 3 * Rows);
            transpose4(v0, v1, v2, v3);
            store(rows[0] + c, v0);
            store(rows[1] + c, v1);
            store(rows[2] + c, v2);
            if constexpr (Rows >= 4)
                store(rows[3] + c, v3);
            // Rather than a second transpose, the fifth row is the last lane of loads one
            // character further on.
            if constexpr (Rows == 5) {
                const Lanes w0 = load(at + 1), w1 = load(at + Rows + 1),
                            w2 = load(at + 2 * Rows + 1), w3 = load(at + 3 * Rows + 1);
                store(rows[4] + c,
                      _mm_unpackhi_epi64(_mm_unpackhi_epi32(w0, w1), _mm_unpackhi_epi32(w2, w3)));
            }
        }
    }
#endif
    for (; c < columns; ++c) {
        for (int r = 0; r < Rows; ++r)
            rows[r][c] = text[c * Rows + r];
    }
}

// woven[c * Rows + r] = text[r * stride + c] for the columns before count: the text holds its
// rows one after the other, stride characters apart.
template<int Rows>
void weaveColumns(const char32_t *text, std::size_t stride, std::size_t count, char32_t *woven)
{
    std::size_t c = 0;
#ifdef TRANSPOSE_SSE2
    // A store writes four characters at the start of a column, reaching into the next column when
    // there are fewer rows, where the next store overwrites them; so the last column is left to
    // the scalar loop.
    for (const std::size_t end = count - 1; c + 4 <= end; c += 4) {
        char32_t *const at = woven + c * Rows;
        if constexpr (Rows == 2) {
            const Lanes a = load(text + c), b = load(text + stride + c);
            store(at, _mm_unpacklo_epi32(a, b));
            store(at + 4, _mm_unpackhi_epi32(a, b));
        } else {
            // With three rows the last vector repeats the third row: its lanes are overwritten by
            // the next column's store. The fifth row is left to plain moves, cheaper than a
            // second transpose.
            Lanes v0 = load(text + c), v1 = load(text + stride + c),
                  v2 = load(text + 2 * stride + c),
                  v3 = load(text + std::min(3, Rows - 1) * stride + c);
            transpose4(v0, v1, v2, v3);
            store(at, v0);
            store(at + Rows, v1);
            store(at + 2 * Rows, v2);
            store(at + 3 * Rows, v3);
            if constexpr (Rows == 5) {
                for (std::size_t j = 0; j < 4; ++j)
                    at[j * Rows + 4] = text[4 * stride + c + j];
            }
        }
    }
#endif
    for (; c < count; ++c) {
        for (int r = 0; r < Rows; ++r)
            woven[c * Rows + r] = text[r * stride + c];
    }
}

// Calls kernel with the row count, 2 to 5, as a compile-time constant.
template<class Kernel>
void withRowCount(int rowCount, Kernel kernel)
{
    switch (rowCount) {
    case 2:
        return kernel(std::integral_constant<int, 2> {});
    case 3:
        return kernel(std::integral_constant<int, 3> {});
    case 4:
        return kernel(std::integral_constant<int, 4> {});
    default:
        return kernel(std::integral_constant<int, 5> {});
    }
}

void encipher(std::u32string_view text, int rowCount, TRunResult &run)
{
    const std::size_t columns = run.BlockLength;
    run.ResultText.resize(columns * rowCount);
    withRowCount(rowCount, [&](auto rowConstant) {
        constexpr int Rows = rowConstant;
        // The result is the rows one after the other.
        std::array<char32_t *, Rows> resultRows;
        for (int r = 0; r < Rows; ++r)
            resultRows[r] = run.ResultText.data() + r * columns;
        splitColumns<Rows>(text.data(), columns, resultRows);
    });
}

void decipher(std::u32string_view text, int rowCount, TRunResult &run)
{
    const std::size_t columns = run.BlockLength;
    run.ResultText.reserve(columns * rowCount);
    withRowCount(rowCount, [&](auto rowConstant) {
        constexpr int Rows = rowConstant;
        constexpr std::size_t ChunkColumns = ChunkCharacters / Rows;
        char32_t woven[ChunkColumns * Rows];
        for (std::size_t from = 0; from < columns; from += ChunkColumns) {
            const std::size_t count = std::min(ChunkColumns, columns - from);
            weaveColumns<Rows>(text.data() + from, columns, count, woven);
            run.ResultText.append(woven, count * Rows);
        }
    });
    // The characters left over after the active rows carry on into the rows below them, as far as
    // the table reaches.
    run.TableText.assign(text.substr(0, MaxRowCount * columns));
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

TBlockTable TRunResult::BlockRows() const &
{
    // One of the two texts holds the table's rows one after the other, BlockLength characters
    // each. Enciphering reads the table out row by row, so its result is the rows already, and
    // TableText stays empty. Deciphering reads the table out column by column: its result is
    // woven, and the rows are the text it filled the table with, kept in TableText.
    const std::u32string_view rowByRow = TableText.empty() ? ResultText : TableText;
    TBlockTable rows;
    // Rows past the end of that text are empty, and the last one it reaches may be short: a
    // deciphering run's leftover characters fill only part of the row below the active ones.
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = rowByRow.substr(std::min(rowByRow.size(), r * BlockLength), BlockLength);
    return rows;
}
