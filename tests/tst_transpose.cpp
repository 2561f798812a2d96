#include "Transpose.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

// What a run gives, each block row a text of its own.
struct PaperRun
{
    std::size_t CharCount = 0;
    std::size_t BlockLength = 0;
    std::u32string ResultText;
    std::array<std::u32string, MaxRowCount> BlockRows;
};

// The table written out cell by cell, the way a person does it on paper: walk the text, put each
// character into the current cell, move on. Deliberately naive, so that it can serve as the
// reference for the real thing.
PaperRun paperModel(const std::u32string &text, int rowCount, TDirection direction)
{
    PaperRun run;
    run.CharCount = text.size();
    if (rowCount < 2 || rowCount > 5)
        return run;
    const std::size_t columns = text.size() / rowCount;
    run.BlockLength = columns;

    std::vector<std::vector<std::optional<char32_t>>> table(
        5, std::vector<std::optional<char32_t>>(columns + 1));
    if (direction == drEncipher) {
        int row = 0;
        std::size_t column = 0;
        for (const char32_t ch : text) {
            table[row][column] = ch;
            if (row == rowCount - 1) {
                row = 0;
                ++column;
            } else {
                ++row;
            }
        }
        for (int r = 0; r < rowCount; ++r)
            for (std::size_t c = 0; c < columns; ++c)
                run.ResultText += *table[r][c];
    } else if (columns > 0) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t row = i / columns;
            if (row < 5)
                table[row][i % columns] = text[i];
        }
        for (std::size_t c = 0; c < columns; ++c)
            for (int r = 0; r < rowCount; ++r)
                run.ResultText += *table[r][c];
    }
    for (int r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            if (table[r][c])
                run.BlockRows[r] += *table[r][c];
    return run;
}

void expectSameRun(const TRunResult &actual, const PaperRun &expected)
{
    EXPECT_EQ(actual.CharCount, expected.CharCount);
    EXPECT_EQ(actual.BlockLength, expected.BlockLength);
    EXPECT_EQ(actual.ResultText, expected.ResultText);
    const TBlockTable rows = actual.BlockRows();
    for (int r = 0; r < MaxRowCount; ++r)
        EXPECT_EQ(rows[r], expected.BlockRows[r]) << "block row " << r + 1;
}

// What the random texts are drawn from: letters of both cases, umlauts, punctuation, a tab, NUL,
// characters beyond the Basic Multilingual Plane up to the last one, and digits. A view of the
// literal's whole length: a string made from it as a C string would stop at the NUL.
constexpr std::u32string_view Alphabet
    = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz äöüÄÖÜß€,.;!?-'\"\t\0😀🎉\U0010FFFF"
      U"0123456789"sv;

std::u32string randomText(std::mt19937 &random, std::size_t length)
{
    static const std::u32string alphabet(Alphabet);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u32string text(length, U' ');
    for (char32_t &ch : text)
        ch = alphabet[pick(random)];
    return text;
}

std::u32string alphabetOfLength(std::size_t length)
{
    std::u32string text;
    for (std::size_t i = 0; i < length; ++i)
        text += char32_t(U'A' + i % 26);
    return text;
}

struct WorkedValue
{
    std::u32string text;
    int rowCount;
    TDirection direction;
    std::size_t charCount;
    std::size_t blockLength;
    std::u32string result;
    TBlockTable blockRows;
};

void PrintTo(const WorkedValue &w, std::ostream *os)
{
    *os << testing::PrintToString(w.text) << " over " << w.rowCount << " rows, "
        << (w.direction == drEncipher ? "encipher" : "decipher");
}

class WorkedValues : public testing::TestWithParam<WorkedValue>
{
};

TEST_P(WorkedValues, MatchTheTable)
{
    const WorkedValue &w = GetParam();
    const TRunResult run = Transpose(w.text, w.rowCount, w.direction);
    EXPECT_EQ(run.CharCount, w.charCount);
    EXPECT_EQ(run.BlockLength, w.blockLength);
    EXPECT_EQ(run.ResultText, w.result);
    EXPECT_EQ(run.BlockRows(), w.blockRows);
}

using namespace std::string_literals;

// One case to a line: text, rows, direction, count, block length, result, block rows 1 to 5.
const WorkedValue workedValues[] = {
    {U"ABCDEFGHIJKL", 4, drEncipher, 12, 3, U"AEIBFJCGKDHL", {U"AEI", U"BFJ", U"CGK", U"DHL", U""}},
    {U"AEIBFJCGKDHL", 4, drDecipher, 12, 3, U"ABCDEFGHIJKL", {U"AEI", U"BFJ", U"CGK", U"DHL", U""}},
    {U"ABCDEFGHIJKL", 3, drDecipher, 12, 4, U"AEIBFJCGKDHL", {U"ABCD", U"EFGH", U"IJKL", U"", U""}},
    // The G alone in column 4 is not part of the result or of the block rows.
    {U"ABCDEFG", 2, drEncipher, 7, 3, U"ACEBDF", {U"ACE", U"BDF", U"", U"", U""}},
    // The leftover G carries on into the row below the active ones.
    {U"ABCDEFG", 2, drDecipher, 7, 3, U"ADBECF", {U"ABC", U"DEF", U"G", U"", U""}},
    {U"ABCDEFGHIJK", 5, drEncipher, 11, 2, U"AFBGCHDIEJ", {U"AF", U"BG", U"CH", U"DI", U"EJ"}},
    // K would land in row 6, which the table does not have.
    {U"ABCDEFGHIJK", 5, drDecipher, 11, 2, U"ACEGIBDFHJ", {U"AB", U"CD", U"EF", U"GH", U"IJ"}},
    {U"AB", 3, drEncipher, 2, 0, U"", {}},
    {U"AB", 3, drDecipher, 2, 0, U"", {}},
    {U"", 2, drEncipher, 0, 0, U"", {}},
    {U"", 5, drDecipher, 0, 0, U"", {}},
    {U"GEHEIMNACHRICHT", 3, drEncipher, 15, 5, U"GENHCEIARHHMCIT", {U"GENHC", U"EIARH", U"HMCIT"}},
    // One column: the leftovers spread over rows 4 and 5 one character each.
    {U"ABCDE", 3, drDecipher, 5, 1, U"ABC", {U"A", U"B", U"C", U"D", U"E"}},
    // Three leftovers but one row left below the active ones: F and G are dropped.
    {U"ABCDEFG", 4, drDecipher, 7, 1, U"ABCD", {U"A", U"B", U"C", U"D", U"E"}},
    // Any character is transposed whole, whatever its code.
    {U"ä😀ß€", 2, drEncipher, 4, 2, U"äß😀€", {U"äß", U"😀€", U"", U"", U""}},
    {U"abc 1", 5, drEncipher, 5, 1, U"abc 1", {U"a", U"b", U"c", U" ", U"1"}},
    {U"A\0B\0"s, 2, drEncipher, 4, 2, U"AB\0\0"s, {U"AB", U"\0\0"sv, U"", U"", U""}},
};

INSTANTIATE_TEST_SUITE_P(Transpose, WorkedValues, testing::ValuesIn(workedValues));

// The random texts of the tests below hold every kind of character the alphabet names.
TEST(RandomText, DrawsEveryKindOfCharacter)
{
    EXPECT_EQ(Alphabet.size(), 64u);
    std::mt19937 random(1);
    const std::u32string text = randomText(random, 10000);
    for (char32_t wanted : {U'\0', U'😀', U'\U0010FFFF', U'7', U'ß', U'\t', U'a'})
        EXPECT_NE(text.find(wanted), std::u32string::npos) << "U+" << std::hex << unsigned(wanted);
}

TEST(Transpose, AgreesWithThePaperModel)
{
    std::mt19937 random(20261218);
    for (const TDirection direction : {drEncipher, drDecipher}) {
        for (int rowCount = 2; rowCount <= 5; ++rowCount) {
            for (std::size_t length = 0; length <= 80; ++length) {
                SCOPED_TRACE(testing::Message() << "direction " << int(direction) << ", rows "
                                                << rowCount << ", length " << length);
                const std::u32string text = randomText(random, length);
                expectSameRun(Transpose(text, rowCount, direction),
                              paperModel(text, rowCount, direction));
            }
        }
    }
}

// On whole columns either direction undoes the other, and both fill the same table.
TEST(Transpose, EachDirectionUndoesTheOtherOnWholeColumns)
{
    std::mt19937 random(4711);
    for (const TDirection there : {drEncipher, drDecipher}) {
        const TDirection back = there == drEncipher ? drDecipher : drEncipher;
        for (int rowCount = 2; rowCount <= 5; ++rowCount) {
            for (std::size_t columns = 0; columns <= 300; columns += 1 + columns / 10) {
                SCOPED_TRACE(testing::Message() << "direction " << int(there) << ", rows "
                                                << rowCount << ", columns " << columns);
                const std::u32string text = randomText(random, columns * rowCount);
                const TRunResult forth = Transpose(text, rowCount, there);
                const TRunResult returned = Transpose(forth.ResultText, rowCount, back);
                ASSERT_EQ(returned.ResultText, text);
                ASSERT_EQ(returned.BlockRows(), forth.BlockRows());
            }
        }
    }
}

// A text has no length limit of its own: 65,536 characters are not an empty text, and 65,537 are
// not one character.
TEST(Transpose, LongTextsAreTransposedWhole)
{
    std::mt19937 random(65536);
    for (const std::size_t length : {65535u, 65536u, 65537u, 70000u, 1000003u}) {
        const std::u32string text = randomText(random, length);
        for (const TDirection direction : {drEncipher, drDecipher}) {
            for (int rowCount = 2; rowCount <= 5; ++rowCount) {
                SCOPED_TRACE(testing::Message() << "length " << length << ", rows " << rowCount
                                                << ", direction " << int(direction));
                const TRunResult run = Transpose(text, rowCount, direction);
                ASSERT_EQ(run.CharCount, length);
                ASSERT_EQ(run.BlockLength, length / rowCount);
                expectSameRun(run, paperModel(text, rowCount, direction));
            }
        }
    }
}

TEST(Transpose, LongAlphabetEnciphersByTheFormula)
{
    // Character i (from 0) lands in row i mod R, column i div R.
    const std::u32string text = alphabetOfLength(65537);
    const TRunResult run = Transpose(text, 4, drEncipher);
    ASSERT_EQ(run.BlockLength, 16384u);
    for (std::size_t k = 0; k < run.ResultText.size(); ++k) {
        const std::size_t row = k / 16384, column = k % 16384;
        ASSERT_EQ(run.ResultText[k], text[column * 4 + row]) << "at " << k;
    }
}

TEST(Transpose, RowCountOutOfRangeGivesCountOnly)
{
    const std::u32string text = U"GEHEIMNACHRICHT";
    for (const int rowCount : {INT_MIN, -1, 0, 1, 6, 255, 256, INT_MAX}) {
        for (const TDirection direction : {drEncipher, drDecipher}) {
            SCOPED_TRACE(testing::Message() << "rows " << rowCount);
            expectSameRun(Transpose(text, rowCount, direction), PaperRun {15, 0, U"", {}});
        }
    }
}

TEST(Transpose, UnknownDirectionGivesCountOnly)
{
    expectSameRun(Transpose(U"ABCDEF", 2, static_cast<TDirection>(2)), PaperRun {6, 0, U"", {}});
}

TEST(Transpose, NulIsACharacterLikeAnyOther)
{
    const std::u32string text(6, U'\0');
    for (const TDirection direction : {drEncipher, drDecipher}) {
        const TRunResult run = Transpose(text, 4, direction);
        EXPECT_EQ(run.ResultText, std::u32string(4, U'\0'));
        EXPECT_EQ(run.BlockRows()[0], std::u32string(1, U'\0'));
        // Deciphering carries one of the two leftovers into row 5; enciphering shows none.
        EXPECT_EQ(run.BlockRows()[4].size(), direction == drDecipher ? 1u : 0u);
    }
}

// The block rows are views into the run's texts, so only a run that outlives the call gives them:
// Transpose(...).BlockRows() would hand back views into a result destroyed at the end of the
// statement, and does not compile.
template<class Run>
concept GivesBlockRows = requires
{
    std::declval<Run>().BlockRows();
};
static_assert(GivesBlockRows<TRunResult &> && GivesBlockRows<const TRunResult &>);
static_assert(!GivesBlockRows<TRunResult> && !GivesBlockRows<const TRunResult>);
static_assert(!GivesBlockRows<decltype(Transpose(U"", 2, drEncipher))>);

// The block rows are read from the run's own texts, also from a copy and after a move; a short
// text lives inside the string object itself and moves with it.
TEST(Transpose, BlockRowsAreTheRunsOwnAfterACopyOrAMove)
{
    for (const TDirection direction : {drEncipher, drDecipher}) {
        std::u32string text = U"ABCDE";
        TRunResult run = Transpose(text, 2, direction);
        text = U"VWXYZ";
        const TRunResult copy = run;
        const TRunResult moved = std::move(run);
        run = Transpose(U"ZYXWV", 2, direction);
        const TBlockTable expected = direction == drEncipher
            ? TBlockTable {U"AC", U"BD", U"", U"", U""}
            : TBlockTable {U"AB", U"CD", U"E", U"", U""};
        EXPECT_EQ(copy.BlockRows(), expected);
        EXPECT_EQ(moved.BlockRows(), expected);
    }
}

} // namespace
