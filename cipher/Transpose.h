// Block transposition over two to five rows: the text is written into a block table one way and
// read out the other way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum TDirection : std::uint8_t {
    drEncipher = 0, // fill column by column, read row by row
    drDecipher = 1, // fill row by row, read column by column
};

// The table always has five rows, whatever the row count of a run.
inline constexpr int MaxRowCount = 5;

// The block table row by row: each row holds the cells of columns 1 to BlockLength that the run
// filled, in column order. Cells are filled from column 1 without gaps, so a row holds exactly its
// filled cells and an empty cell needs no marker: every character, NUL included, is text.
using TBlockTable = std::array<std::u32string_view, MaxRowCount>;

struct TRunResult
{
    std::size_t CharCount = 0; // characters in the text
    std::size_t BlockLength = 0; // CharCount div RowCount: the number of whole columns
    std::u32string ResultText; // RowCount * BlockLength characters
    // Deciphering: the table's rows one after the other, which is the text as far as five rows of
    // BlockLength reach. Enciphering leaves it empty: the result is the table's rows then.
    std::u32string TableText;

    // Rows 1 to 5 of the block table, as views into this result's texts: they hold as long as the
    // result lives unchanged, and a copy or a moved result gives views into its own.
    [[nodiscard]] TBlockTable BlockRows() const &;
    // A result about to be destroyed, as Transpose(...).BlockRows() would read, gives no rows:
    // they would point into freed storage before the caller could copy them.
    TBlockTable BlockRows() const && = delete;
};

// Transposes Text over RowCount rows (2 to 5). Only whole columns take part: characters beyond
// RowCount * BlockLength are not part of the result. A row count outside 2 to 5, or a direction
// that is neither value, gives the character count with empty outputs. Never fails.
[[nodiscard]] TRunResult Transpose(std::u32string_view Text, int RowCount, TDirection Direction);
