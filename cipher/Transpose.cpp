#include "Transpose.h"

#include <algorithm>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TRANSPOSE_SSE2 1
#endif

namespace {

// The kernels write the result in place after resize has zeroed it (a string cannot grow without
// setting its characters). The block rows are views into the result when enciphering. When
// deciphering they are the text's rows, copied a chunk of columns at a time right behind the
// kernel, while the chunk is still in the cache. A chunk row is 1 KiB: glibc's memcpy moves 4 KiB
// and more with rep movsb, which on some processors runs twenty times slower when the destination
// lies just past the source modulo 4096.
constexpr std::size_t ChunkColumns = 256;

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

// v[i] lane j becomes v[j] lane i.
void transpose4(Lanes (&v)[4])
{
    const Lanes t0 = _mm_unpacklo_epi32(v[0], v[1]);
    const Lanes t1 = _mm_unpacklo_epi32(v[2], v[3]);
    const Lanes t2 = _mm_unpackhi_epi32(v[0], v[1]);
    const Lanes t3 = _mm_unpackhi_epi32(v[2], v[3]);
    v[0] = _mm_unpacklo_epi64(t0, t1);
    v[1] = _mm_unpackhi_epi64(t0, t1);
    v[2] = _mm_unpacklo_epi64(t2, t3);
    v[3] = _mm_unpackhi_epi64(t2, t3);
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
void splitColumns(const char32_t *text, std::size_t columns, char32_t *const *rows)
{
    std::size_t c = 0;
#ifdef TRANSPOSE_SSE2
    // A load takes four characters from the start of a column, reaching into the next column when
    // there are fewer rows, so the last column is left to the scalar loop.
    for (const std::size_t end = columns - 1; c + 4 <= end; c += 4) {
        if constexpr (Rows == 2) {
            const Lanes a = load(text + 2 * c), b = load(text + 2 * c + 4);
            store(rows[0] + c, evenLanes(a, b));
            store(rows[1] + c, oddLanes(a, b));
            continue;
        }
        Lanes v[4];
        for (int j = 0; j < 4; ++j)
            v[j] = load(text + (c + j) * Rows);
        transpose4(v);
        for (int r = 0; r < Rows && r < 4; ++r)
            store(rows[r] + c, v[r]);
        // Rather than a second transpose, the fifth row is the last lane of loads one character
        // further on.
        if constexpr (Rows == 5) {
            Lanes w[4];
            for (int j = 0; j < 4; ++j)
                w[j] = load(text + (c + j) * Rows + 1);
            store(
                rows[4] + c,
                _mm_unpackhi_epi64(_mm_unpackhi_epi32(w[0], w[1]), _mm_unpackhi_epi32(w[2], w[3])));
        }
    }
#endif
    for (; c < columns; ++c) {
        for (int r = 0; r < Rows; ++r)
            rows[r][c] = text[c * Rows + r];
    }
}

// woven[c * Rows + r] = row r of column c of the text, which holds its rows one after the other,
// for the columns from to to.
template<int Rows>
void weaveColumns(const char32_t *text, std::size_t columns, std::size_t from, std::size_t to,
                  char32_t *woven)
{
    std::size_t c = from;
#ifdef TRANSPOSE_SSE2
    // A store writes four characters at the start of a column, reaching into the next column when
    // there are fewer rows, where the next store overwrites them; so the last column is left to
    // the scalar loop.
    for (const std::size_t end = std::min(to, columns - 1); c + 4 <= end; c += 4) {
        if constexpr (Rows == 2) {
            const Lanes a = load(text + c), b = load(text + columns + c);
            store(woven + 2 * c, _mm_unpacklo_epi32(a, b));
            store(woven + 2 * c + 4, _mm_unpackhi_epi32(a, b));
            continue;
        }
        // Rows beyond the row count only fill lanes that are overwritten later; the fifth row is
        // left to plain moves, cheaper than a second transpose.
        Lanes v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = load(text + std::min(i, Rows - 1) * columns + c);
        transpose4(v);
        for (int j = 0; j < 4; ++j)
            store(woven + (c + j) * Rows, v[j]);
        for (int r = 4; r < Rows; ++r) {
            for (std::size_t j = c; j < c + 4; ++j)
                woven[j * Rows + r] = text[r * columns + j];
        }
    }
#endif
    for (; c < to; ++c) {
        for (int r = 0; r < Rows; ++r)
            woven[c * Rows + r] = text[r * columns + c];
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
        char32_t *resultRows[Rows];
        for (int r = 0; r < Rows; ++r)
            resultRows[r] = run.ResultText.data() + r * columns;
        splitColumns<Rows>(text.data(), columns, resultRows);
    });
}

void decipher(std::u32string_view text, int rowCount, TRunResult &run)
{
    const std::size_t columns = run.BlockLength;
    run.ResultText.resize(columns * rowCount);
    withRowCount(rowCount, [&](auto rowConstant) {
        constexpr int Rows = rowConstant;
        for (int r = 0; r < Rows; ++r)
            run.TableRows[r].reserve(columns);
        for (std::size_t from = 0; from < columns; from += ChunkColumns) {
            const std::size_t to = std::min(columns, from + ChunkColumns);
            weaveColumns<Rows>(text.data(), columns, from, to, run.ResultText.data());
            for (int r = 0; r < Rows; ++r)
                run.TableRows[r].append(text.substr(r * columns + from, to - from));
        }
    });
    // The characters left over after the active rows carry on into the rows below them, as far as
    // the table reaches.
    for (int r = rowCount; r < MaxRowCount; ++r) {
        const std::size_t start = r * columns;
        if (start >= text.size())
            break;
        run.TableRows[r].assign(text.substr(start, columns));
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

TBlockTable TRunResult::BlockRows() const
{
    // Only a deciphering run with columns fills the table's rows; an enciphering run's result is
    // its rows one after the other, and holds nothing beyond them.
    const bool deciphered = !TableRows[0].empty();
    const std::u32string_view result = ResultText;
    TBlockTable rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r] = deciphered ? std::u32string_view(TableRows[r])
                             : result.substr(std::min(result.size(), r * BlockLength), BlockLength);
    }
    return rows;
}
